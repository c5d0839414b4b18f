# Quorvel — the two everyday commands are `make run` and `make test`.
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
BUILD     ?= build
SAN       ?= build-san
TSAN      ?= build-tsan
CORE_ONLY ?= build-core
FUZZ      ?= build-fuzz
# `make fuzz` runs every fuzz target this long (seconds); `make test` runs
# each for FUZZ_CI_SECONDS. FUZZ_TARGETS picks some: make fuzz FUZZ_TARGETS=redraw
FUZZ_SECONDS    ?= 60
FUZZ_CI_SECONDS ?= 5
FUZZ_TARGETS    ?=
# Warnings in src/ are errors here, as in CI; a plain cmake build only warns.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON

# How the sanitized tests run: every report ends the process with a failure,
# leaks included. Leaks inside third-party libraries, and only those, are
# listed in scripts/lsan.supp.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:handle_abort=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

# ThreadSanitizer on quorvel-cli's batch runs; races inside third-party
# libraries, and only those, are listed in scripts/tsan.supp.
TSAN_ENV = TSAN_OPTIONS=suppressions=$(CURDIR)/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1

.PHONY: all deps configure build run package test test-san test-tsan test-core-only check-headers check-names fuzz-build fuzz fuzz-ci format \
  format-check bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# `make run` configures only a build folder that has not been configured yet
# (the build runs cmake again by itself when a CMakeLists.txt changed), then
# builds what the window needs quietly: nothing is printed when nothing
# changed.
RUN_TARGETS = quorvel manual
run: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi
	@scripts/quiet-build $(BUILD) $(JOBS) $(RUN_TARGETS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start the plotter with 'xvfb-run make run', or use $(BUILD)/quorvel-cli for headless work."; \
	  exit 1; \
	fi
	@$(BUILD)/quorvel

# The Debian package of both programs, $(BUILD)/quorvel_VERSION_amd64.deb
# (install it with `sudo apt install ./$(BUILD)/quorvel_*.deb`).
package: build
	@cd $(BUILD) && cpack -G DEB

# Every test of the full build; a check that each header of src/ compiles on
# its own; the naming scheme of src/ (clang-tidy); the whole suite once more under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (window, Qt
# adapters and quorvel-cli included); quorvel-cli's batch runs under
# ThreadSanitizer; the core and its tests without Qt, so the
# core can never come to need the toolkit; every fuzz target for a few seconds.
test: build format-check
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@scripts/check-headers $(BUILD)
	@scripts/check-names $(BUILD) $(JOBS)
	@$(MAKE) --no-print-directory test-san
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory test-core-only
	@$(MAKE) --no-print-directory fuzz-ci

test-san: deps
	@cmake -S . -B $(SAN) -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
	@cmake --build $(SAN) -j $(JOBS)
	@cd $(SAN) && $(SAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# quorvel-cli and its tests alone, then every batch case (report, courses,
# analyze and export over many files with several jobs).
test-tsan: deps
	@cmake -S . -B $(TSAN) -DQUORVEL_TSAN=ON -DQUORVEL_BENCH=OFF -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(TSAN) -j $(JOBS) --target quorvel-cli quorvel_cli_tests
	@cd $(TSAN) && $(TSAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -R '[Bb]atch'

test-core-only: deps
	@cmake -S . -B $(CORE_ONLY) -DQUORVEL_WITH_QT=OFF -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
	@cmake --build $(CORE_ONLY) -j $(JOBS)
	@cd $(CORE_ONLY) && ctest --output-on-failure -j $(JOBS)

check-headers: build
	@scripts/check-headers $(BUILD)

check-names: build
	@scripts/check-names $(BUILD) $(JOBS)

# The fuzz targets (CONTRIBUTING.md): libFuzzer needs clang, so they have a
# build of their own.
fuzz-build: deps
	@cmake -S fuzz -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(FUZZ) -j $(JOBS)

fuzz: fuzz-build
	@scripts/run-fuzz $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-ci: fuzz-build
	@scripts/run-fuzz $(FUZZ) $(FUZZ_CI_SECONDS) $(FUZZ_TARGETS)

# Every C++ file follows .clang-format; `make format` rewrites them in place.
SOURCES = $(shell find src tests bench fuzz -name '*.cpp' -o -name '*.h')
format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) || { echo "Run 'make format' to apply the house style."; exit 1; }

bench: build
	@$(BUILD)/bench/quorvel_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(SAN) $(TSAN) $(CORE_ONLY) $(FUZZ)
