# The two commands a newcomer types: `make run` and `make test`.
# Both install whatever Debian package is missing first (as root, or through sudo).

PACKAGES := cmake ninja-build g++ make pkg-config \
            qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev \
            fonts-liberation2 xvfb xauth locales

# `make fuzz` only: Debian's clang and its libFuzzer.
FUZZ_PACKAGES := clang-14 libfuzzer-14-dev
FUZZ_TARGETS := fuzz_str_to_float fuzz_float_to_str_f fuzz_system_text fuzz_solve_command fuzz_solve_linear_system
# Seconds per fuzz target, and the events of the long monkey run on the main window.
FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 20000
MONKEY_SEED ?= $(shell date +%s)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build build-sanitize clean fuzz fuzz-deps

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

test: build build-sanitize
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS from its corpus, then the monkey for MONKEY_EVENTS
# events on the sanitizer build; fails on any crash, leak, timeout or broken property.
fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"

fuzz: fuzz-deps build-sanitize
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz
	QT_QPA_PLATFORM=offscreen build/sanitize/tests/ui/monkey --seed=$(MONKEY_SEED) --events=$(MONKEY_EVENTS)

run: build
	@scripts/run-window build/default/ui/quorvatex

clean:
	rm -rf build
