# Tarvonel: `make run` starts the window, `make test` runs every test, `make sanitize`
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes.
# All install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 20

.PHONY: all deps configure build run test sanitize bench example clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-window $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/sanitize $(SANITIZE_BUILD)

bench: build
	@bash bench/run-bench $(BUILD)

example: build
	@bash scripts/convert-example $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
