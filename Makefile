# The two commands a new player or developer needs: `make play` and `make test`.
# Each installs what is missing, configures, builds, and then plays or tests.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# Seconds before ctest gives up on one test; the sanitizer build runs several times slower.
TEST_TIMEOUT ?= 300

.PHONY: play test build bootstrap configure bench asan fuzz clean format campaign

bootstrap:
	@bash tools/bootstrap.sh

$(BUILD)/build.ninja: CMakeLists.txt CMakePresets.json | bootstrap
	cmake --preset $(PRESET)

configure: bootstrap
	cmake --preset $(PRESET)

build: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# The proving ground: the soldier, covers, a wall to vault and one to climb.
SCENE  ?= Proving

play: build
	@bash tools/play.sh $(BUILD)/app/tenfold --scene $(SCENE) $(ARGS)

# The autoplay bot plays the ten missions on easy, medium and hard from the main menu and
# prints a line per mission and a summary for each; fails when a mission was not won.
campaign: build
	@status=0; for d in 0 1 2; do \
	  $(BUILD)/app/tenfold --headless --autoplay --missions 1-10 --difficulty $$d \
	    --log-level error || status=1; \
	done; exit $$status

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

asan:
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(MAKE) test PRESET=asan TEST_TIMEOUT=900

# Each fuzz target for FUZZ_SECONDS (clang's libFuzzer; the fuzz preset builds only them),
# seeded from content/. A crash leaves its input in build/fuzz/crashes/.
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= 1
fuzz: bootstrap
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	@bash tools/run_fuzz.sh build/fuzz $(FUZZ_SECONDS)

format:
	find src app tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
