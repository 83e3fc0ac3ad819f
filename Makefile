# The two commands: `make play` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DQUORVANE_WERROR=ON
endif

.PHONY: deps configure build test asan bench play clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/quorvane_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	@echo "bench: JSON results in $(BUILD)/bench.json"

# PLAY_ARGS passes options to the game: make play PLAY_ARGS="--frames 600 --screenshot shot.png"
play:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open." >&2; \
	  echo "           Without one, run headless: $(BUILD)/src/quorvane --headless --help" >&2; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory build
	@$(BUILD)/src/quorvane $(PLAY_ARGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
