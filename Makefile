# The two commands a newcomer types: `make run` and `make test`.
# Both install whatever Debian package is missing first (as root, or through sudo).

# What building the program and showing its window take: `make run` installs only these.
# libboost-dev: Boost.Multiprecision's big integers (header-only) for the exact answer.
RUN_PACKAGES := cmake ninja-build g++ make pkg-config \
                qt6-base-dev libgl-dev libboost-dev \
                fonts-liberation2 librsvg2-bin qt6-qpa-plugins qt6-translations-l10n

# What the tests run besides: GoogleTest, Google Benchmark and Eigen (the benchmarks' anchor),
# a display server and a window manager, the install and screen-reader checks, the locales,
# the arm64 cross build under qemu-user, pdflatex for the solution steps' LaTeX.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev \
                 xvfb xauth openbox locales desktop-file-utils appstream man-db libgmp-dev \
                 python3-pyatspi at-spi2-core dbus-daemon dbus-bin \
                 googletest g++-aarch64-linux-gnu qemu-user \
                 texlive-latex-base texlive-latex-recommended texlive-lang-cyrillic

# The web page (`make web`) and its tests under node: Debian's emscripten with binaryen's
# optimiser, which the build runs once more on each module, the node that
# runs its tools and the page's module, the acorn parser its tools and the page's build
# load, terser, which makes the page's scripts and the modules' loaders smaller, and
# rsvg-convert for the page's icon with zopflipng, which packs its PNG sizes
# smaller, pixel for pixel the same; the boost headers of the exact answer, which the module
# compiles too.
WEB_PACKAGES := emscripten binaryen nodejs node-acorn node-terser librsvg2-bin zopfli libboost-dev
# What the page's tests in a real browser need besides: Debian's Chromium and WebKitGTK
# through their WebDrivers (WebKit's MiniBrowser under xvfb) with python3-selenium, and
# Firefox ESR headless over WebDriver BiDi with python3-websocket. `make test` only;
# neither `make run` nor `make web` needs a browser.
BROWSER_PACKAGES := chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver python3-websocket
# The page's audits and benchmarks under node (axe-core, Lighthouse), pinned by the lock in
# tests/web/npm and installed into build/npm; Lighthouse runs Debian's Chromium, so nothing
# downloads a browser. npm itself comes with Debian's package unless an npm is there already.
NPM_DIR := build/npm

# What `make package` needs besides: dpkg-shlibdeps and dpkg-buildflags, file (CPack
# finds the programs with it) and lintian.
PACKAGE_TOOLS := dpkg-dev file lintian

# `make fuzz` only: Debian's clang and its libFuzzer.
FUZZ_PACKAGES := clang-14 libfuzzer-14-dev
# Seconds per fuzz target, and the events of the long monkey run on the main window.
FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 20000
MONKEY_SEED ?= $(shell date +%s)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps deps-test deps-web deps-npm build build-program build-sanitize build-portable build-arm64 build-web web package clean fuzz fuzz-deps

# Installs whichever of PACKAGES is missing.
PACKAGES ?= $(RUN_PACKAGES)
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

deps-test:
	@$(MAKE) --no-print-directory deps PACKAGES="$(RUN_PACKAGES) $(TEST_PACKAGES) $(WEB_PACKAGES) $(BROWSER_PACKAGES)"

deps-npm:
	@command -v npm >/dev/null || $(MAKE) --no-print-directory deps PACKAGES=npm
	@mkdir -p $(NPM_DIR); \
	if ! cmp -s tests/web/npm/package-lock.json $(NPM_DIR)/package-lock.json || [ ! -d $(NPM_DIR)/node_modules ]; then \
	  cp tests/web/npm/package.json tests/web/npm/package-lock.json $(NPM_DIR)/ && \
	  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix $(NPM_DIR) --no-audit --no-fund; \
	fi

deps-web:
	@$(MAKE) --no-print-directory deps PACKAGES="cmake ninja-build make $(WEB_PACKAGES)"

# Everything of the default preset: the programs, their tests and the benchmarks.
build: deps-test
	cmake --preset default -DQUORVATEX_BUILD_TESTS=ON -DQUORVATEX_BUILD_BENCH=ON >/dev/null
	cmake --build --preset default -j $(JOBS)

# The two programs, in the same build folder, for `make run`: the window it starts, and
# quorvatex-solve (build/default/cli/quorvatex-solve) for the terminal.
build-program: deps
	cmake --preset default -DQUORVATEX_BUILD_TESTS=OFF -DQUORVATEX_BUILD_BENCH=OFF >/dev/null
	cmake --build --preset default -j $(JOBS) --target quorvatex quorvatex-solve

build-sanitize: deps-test
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

# The layers without Qt again: with the portable arithmetic forced, and built for arm64
# (run under qemu-user).
build-portable: deps-test
	cmake --preset portable >/dev/null
	cmake --build --preset portable -j $(JOBS)

build-arm64: deps-test
	cmake --preset arm64 >/dev/null
	cmake --build --preset arm64 -j $(JOBS)

# The web build with its tests (compiled to WebAssembly, run under node); its same-bits
# test compares with the default build's native program.
build-web: deps-test
	cmake --preset web -DQUORVATEX_BUILD_TESTS=ON >/dev/null
	cmake --build --preset web -j $(JOBS)

test: deps-test deps-npm build build-sanitize build-portable build-arm64 build-web
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	ctest --preset portable -j $(JOBS) --no-tests=error
	ctest --preset arm64 -j $(JOBS) --no-tests=error
	ctest --preset web -j $(JOBS) --no-tests=error

# The web page in build/web/: its two modules and every file of web/page/, nothing else built.
# The preset names GoogleTest's sources for its tests, which this build leaves out: CMake's
# note that the setting went unused says nothing here.
web: deps-web
	cmake --preset web --no-warn-unused-cli -DQUORVATEX_BUILD_TESTS=OFF >/dev/null
	cmake --build --preset web -j $(JOBS) --target web_site

# The Debian package build/quorvatex_<version>_<arch>.deb, built with Debian's hardening
# flags and checked with lintian (which fails it on any error or warning).
package:
	@$(MAKE) --no-print-directory deps PACKAGES="$(RUN_PACKAGES) $(PACKAGE_TOOLS)"
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake --preset package \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/quorvatex_*.deb build/quorvatex_*.deb
	cd build/package && cpack --config CPackConfig.cmake
	cp build/package/quorvatex_*.deb build/
	lintian --fail-on error,warning --display-info build/quorvatex_*.deb

# Each fuzz target for FUZZ_SECONDS from its corpus, then the monkey for MONKEY_EVENTS
# events on the sanitizer build; fails on any crash, leak, timeout or broken property.
# tests/fuzz/CMakeLists.txt is the one list of the targets: fuzz_targets builds them all,
# and scripts/fuzz runs what the build lists.
fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"

fuzz: fuzz-deps build-sanitize
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz
	QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/desktop/lsan.supp \
	  build/sanitize/tests/ui/monkey --seed=$(MONKEY_SEED) --events=$(MONKEY_EVENTS)

run: build-program
	@scripts/run-window build/default/ui/quorvatex

clean:
	rm -rf build
