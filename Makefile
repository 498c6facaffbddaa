# The two commands of the README. Everything else is CMake.
# Sub-makes (cmake --build) would print every directory they enter.
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build
PRESET    ?= release
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
ARGS      ?=

.PHONY: play test deps configure build sanitize bench fuzz soak clean

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/cubemerge $(ARGS)

test: build
	@sh tools/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The same suite under address and undefined-behaviour sanitizers.
sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  sh tools/with-display.sh ctest --test-dir build-asan --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@sh tools/run-benchmarks.sh $(BUILD_DIR)

# libFuzzer targets of every parser of outside input, built with clang in build-fuzz
# (never touching the other builds), each run for SECONDS (default 60).
SECONDS ?= 60
fuzz:
	@sh tools/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@sh tools/run-fuzzers.sh $(SECONDS)

# Liveness: the bot over SEEDS seeds x two records x three answer profiles,
# HOURS of game time each, one game per core; fails on play that stopped.
SEEDS ?= 10
HOURS ?= 1
soak: build
	@python3 tools/soak.py $(BUILD_DIR)/cubemerge --seeds $(SEEDS) --hours $(HOURS) --jobs $(JOBS) $(SOAK_ARGS)

clean:
	rm -rf build build-debug build-asan build-fuzz
