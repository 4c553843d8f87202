# The three everyday commands. Each installs what is missing first.
.PHONY: play test bench setup

JOBS ?= $(shell nproc)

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
