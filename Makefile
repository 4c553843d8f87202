# The everyday commands. Each installs what is missing first.
.PHONY: play test bench fuzz clang golden setup

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

setup:
	@scripts/setup

play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j$(JOBS) --target ropearm
	@build/release/src/app/ropearm play

test: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j$(JOBS)
	@ctest --preset asan -j$(JOBS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j$(JOBS) --target ropearm_bench
	@build/release/bench/ropearm_bench

# Each libFuzzer target for FUZZ_SECONDS (60 by default): make fuzz FUZZ_SECONDS=20
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j$(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

# The whole tree and its tests built by clang with warnings as errors: it warns where GCC does not.
clang: setup
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j$(JOBS)

# The golden runs against their pinned hashes, in the release GCC build they are pinned for.
golden: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j$(JOBS) --target golden
