# The two commands a newcomer types: `make run` and `make test`.
# Both install whatever Debian package is missing first (as root, or through sudo).

PACKAGES := cmake ninja-build g++ make pkg-config \
            qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev \
            fonts-liberation2 xvfb xauth locales \
            googletest g++-aarch64-linux-gnu qemu-user

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build build-sanitize build-portable build-arm64 clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

# The layers without Qt again: with the portable arithmetic forced, and built for arm64
# (run under qemu-user).
build-portable: deps
	cmake --preset portable >/dev/null
	cmake --build --preset portable -j $(JOBS)

build-arm64: deps
	cmake --preset arm64 >/dev/null
	cmake --build --preset arm64 -j $(JOBS)

test: build build-sanitize build-portable build-arm64
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	ctest --preset portable -j $(JOBS) --no-tests=error
	ctest --preset arm64 -j $(JOBS) --no-tests=error

run: build
	@scripts/run-window build/default/ui/quorvatex

clean:
	rm -rf build
