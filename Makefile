# Tarvonel: `make run` starts the window, `make test` runs every test, `make sanitize`
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer, then under
# ThreadSanitizer, then fuzzes;
# `make windows-check` cross-builds for Windows and runs the tests under wine. One
# wine server serves the whole run, started before the prefix is made: a server that
# quits between two test programs, while the next connects, fails that program
# before it runs. A program that fails is run a second time for the same reason (wine
# itself, seen about once in ten runs); the same tests run natively, once, in
# `make test` and `make sanitize`.
# All install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 20

WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build run test sanitize bench example windows-check clean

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
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/sanitize $(SANITIZE_BUILD) $(TSAN_BUILD)

bench: build
	@if command -v bash >/dev/null 2>&1; then bash bench/run-bench $(BUILD); \
	else echo "make bench: skipped, bench/run-bench needs bash"; fi

example: build
	@bash scripts/convert-example $(BUILD)

# The core, its tests and tarvonel-cli cross-built for 64-bit Windows with mingw-w64
# and run under wine (no HTTPS client, zip reading, pictures or window in that build:
# Debian has no mingw libcurl, libzip or Qt; see README).
windows-check:
	@bash scripts/install-deps windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja $(WINDOWS_CMAKE_FLAGS) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTARVONEL_GTEST_SOURCE=/usr/src/googletest \
	  -DTARVONEL_HTTPS=OFF -DTARVONEL_ZIP=OFF -DTARVONEL_PICTURES=OFF -DTARVONEL_BUILD_SHELL=OFF -DTARVONEL_BUILD_BENCH=OFF
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && export WINEDEBUG=-all WINEPREFIX="$$PWD/wine-prefix" && \
	  mkdir -p "$$WINEPREFIX" && { wineserver -k 2>/dev/null; wineserver -p; } && wineboot --init && \
	  { ctest --output-on-failure -j $(JOBS) --repeat until-pass:2; status=$$?; wineserver -k; exit $$status; }

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD)
