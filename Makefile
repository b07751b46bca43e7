# make run / make test do all set-up on a fresh Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-asan test-tsan bench fuzz clean

all: build

deps:
	@sh tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# A window when there is a display, else a headless demo session.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/doredazi; else ./$(BUILD)/doredazi --headless --autoplay 20 --seed 7; fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDOREDAZI_SANITIZE=address $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOREDAZI_SANITIZE=thread $(CMAKE_ARGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	# Mesa's software rasteriser runs on the calling thread: its own uninstrumented
	# worker threads would be reported as races in the driver.
	cd $(TSAN_BUILD) && LP_NUM_THREADS=0 ctest --output-on-failure -j $(JOBS)

# Each bench ends with "figure:" lines (value, goal, peer ratio, load); they are gathered at the end.
bench: build
	@rm -f $(BUILD)/bench.log
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 | tee -a $(BUILD)/bench.log; done
	@echo "== figures"; grep '^figure:' $(BUILD)/bench.log

# The libraries carry the fuzzer's coverage and ASan too, or the targets fuzz blind.
# Clang 14's function-type check cannot be emitted for coroutines; the rest of
# UBSan is on.
FUZZ_SANITIZE = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
fuzz:
	@sh tools/install-deps --fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DDOREDAZI_WERROR=OFF \
	  -DDOREDAZI_LIBFUZZER=ON -DCMAKE_CXX_FLAGS="$(FUZZ_SANITIZE) -fno-omit-frame-pointer"
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-fuzz
