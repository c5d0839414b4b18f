# Quorvel — the two everyday commands are `make run` and `make test`.
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
BUILD     ?= build
CORE_ONLY ?= build-core-san
# Warnings in src/ are errors here, as in CI; a plain cmake build only warns.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON

.PHONY: all deps configure build run test test-core-only format format-check bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start the plotter with 'xvfb-run make run', or use $(BUILD)/quorvel-cli for headless work."; \
	  exit 1; \
	fi
	@$(BUILD)/quorvel

# Every test of the full build, then the core and its tests once more without
# Qt and under AddressSanitizer/UndefinedBehaviorSanitizer: the core must never
# need the toolkit.
test: build format-check
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-core-only

test-core-only: deps
	@cmake -S . -B $(CORE_ONLY) -DQUORVEL_WITH_QT=OFF -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
	@cmake --build $(CORE_ONLY) -j $(JOBS)
	@cd $(CORE_ONLY) && ctest --output-on-failure -j $(JOBS)

# Every C++ file follows .clang-format; `make format` rewrites them in place.
SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')
format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) || { echo "Run 'make format' to apply the house style."; exit 1; }

bench: build
	@$(BUILD)/bench/quorvel_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(CORE_ONLY)
