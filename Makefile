# Thin front door over CMake + Ninja. Every target installs missing system packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build test play sim lint bench clean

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

# make lint ARGS="--config DIR"
lint: build
	@./$(BUILD)/cupid-lint $(ARGS)

bench: build
	@find $(BUILD)/bench -type f -executable -name "bench_*" -exec {} \;

clean:
	@rm -rf $(BUILD)
