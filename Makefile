# Tarvonel: `make run` starts the window, `make test` runs every test, `make sanitize`
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer, then under
# ThreadSanitizer, then fuzzes;
# `make windows-check` cross-builds for Windows and runs the tests under wine, and
# `make windows-package` makes the Windows installer and portable zip. One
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

.PHONY: all deps configure build run test sanitize bench example windows-build windows-check windows-package clean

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

# The whole program cross-built for 64-bit Windows with mingw-w64, against the
# libraries that scripts/build-windows-deps builds once from Debian's source
# packages (Qt, libzip, curl on Schannel, libpng; kept in a cache outside the tree),
# with zlib in place of ISA-L; then every test program runs under wine, the window
# is driven under wine on a virtual X server (scripts/windows-window-check), and
# `windows-package` builds the installer and the portable zip and checks the
# installer under wine (scripts/windows-package). WINEPATH finds the DLLs of the
# libraries and of the compiler's run-time.
WINDOWS_ENV = prefix=$$(JOBS=$(JOBS) bash scripts/build-windows-deps) && \
  runtime=$$(dirname "$$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)") && \
  export PKG_CONFIG_LIBDIR="$$prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig" PKG_CONFIG_PATH= && \
  export WINEPATH="Z:$$prefix/bin;Z:/usr/x86_64-w64-mingw32/lib;Z:$$runtime" WINEDEBUG=-all

windows-build:
	@bash scripts/install-deps windows
	@$(WINDOWS_ENV) && \
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja $(WINDOWS_CMAKE_FLAGS) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTARVONEL_WINDOWS_PREFIX="$$prefix" \
	  -DCMAKE_PREFIX_PATH="$$prefix" -DTARVONEL_GTEST_SOURCE=/usr/src/googletest \
	  -DTARVONEL_ISAL=OFF -DTARVONEL_BUILD_BENCH=OFF && \
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-check: windows-build
	@$(WINDOWS_ENV) && cd $(WINDOWS_BUILD) && export WINEPREFIX="$$PWD/wine-prefix" && \
	  mkdir -p "$$WINEPREFIX" && { wineserver -k 2>/dev/null; wineserver -p; } && wineboot --init && \
	  { ctest --output-on-failure -j $(JOBS) --repeat until-pass:2; status=$$?; wineserver -k; exit $$status; }
	@$(WINDOWS_ENV) && bash scripts/windows-window-check $(WINDOWS_BUILD) $(BUILD)

windows-package: windows-build
	@$(WINDOWS_ENV) && bash scripts/windows-package $(WINDOWS_BUILD) "$$prefix"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD)
