# Thin front door over CMake + Ninja. Every target installs missing system packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build test play sim lint reference bench sanitize fuzz fuzz-deps web play-web test-web clean

deps:
	@bash tools/deps.sh

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@./$(BUILD)/cupid-intern

# make sim ARGS="--runs 10 --per 2"
sim: build
	@./$(BUILD)/cupid-sim $(ARGS)

# make lint ARGS="--config PACK"
lint: build
	@./$(BUILD)/cupid-lint $(ARGS)

# config/REFERENCE.md, the key reference, written from the checker's tables (a test fails when
# the committed file is stale).
reference: build
	@./$(BUILD)/cupid-lint --reference > config/REFERENCE.md

bench: build
	@find $(BUILD)/bench -type f -executable -name "bench_*" -exec {} \;

# make install PREFIX=DIR (default /usr/local; DESTDIR=DIR stages it elsewhere): the commands in
# PREFIX/bin, the packaged files in PREFIX/share/cupid-intern, the launcher entry and the icons.
PREFIX ?= /usr/local
.PHONY: install package test-package
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built by dpkg-buildpackage from a clean copy of the sources, into
# $(BUILD)/deb/; lintian must find no error.
package: deps
	@bash tools/deps.sh --package
	@bash tools/package/build_deb.sh $(BUILD)/deb

# The package holds what the install rule installs; it installs, starts from another
# directory and removes cleanly (the last part needs root or sudo).
test-package: package build
	@bash tools/package/check_deb.sh $(BUILD)/deb $(BUILD) --install

# Everything built with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder, and the
# whole suite run there. Leaks are reported except the lasting caches of system libraries
# (fontconfig, Cairo, SDL), listed in tools/sanitize/lsan.supp. SDL is kept off EGL: Mesa's
# drivers are unloaded at exit, and their allocations could not be told apart from ours.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1 SDL_VIDEO_EGL_DRIVER=none \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: deps
	@[ -f $(SANITIZE_BUILD)/build.ninja ] || cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPID_SANITIZE=ON
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# One libFuzzer target per loader of untrusted files, built with clang and the sanitizers, each
# run for FUZZ_SECONDS from a seed corpus made of the packaged files. Findings land in
# $(FUZZ_BUILD)/findings/<target>/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: fuzz-deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPID_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@$(SANITIZE_ENV) bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-deps: deps
	@bash tools/deps.sh --fuzz

# The browser version: the libraries cross-built once into $(WEB_CACHE) (again only when a
# version or a patch changes), then the game into $(WEB_BUILD)/ (index.html, .js, .wasm, .data).
WEB_BUILD ?= build-web
WEB_CACHE ?= .cache/web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@bash tools/deps.sh --web
	@bash tools/web/build_libs.sh $(WEB_CACHE)
	@[ -f $(WEB_BUILD)/build.ninja ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCUPID_WEB_PREFIX=$(abspath $(WEB_CACHE))/prefix
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves $(WEB_BUILD)/ on 127.0.0.1 ($(WEB_PORT)) and prints the address to open.
play-web: web
	@python3 tools/web/serve.py $(WEB_BUILD) --port $(WEB_PORT)

# Plays the browser version in headless Chromium; screenshots go to $(WEB_BUILD)/shots/.
test-web: web
	@bash tools/deps.sh --web-test
	@cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; }
	@/usr/bin/python3 tools/web/check_font_coverage.py --root . --fonts $(WEB_BUILD)/fonts
	@node tests/web/web_test.mjs $(WEB_BUILD)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
