# Tidekeep: one command to play, one to test. Each installs what is missing, configures and builds first.
#   make play    build and start the game
#   make demo    build and watch the built-in player play the battle in a window
#   make test    build and run every test
# PRESET=ci turns warnings into errors (CI uses it); PRESET=sanitize builds and tests under ASan and UBSan
# (CI runs it too). JOBS sets the build's parallelism.
#   make fuzz       run each fuzz target for FUZZ_SECONDS (libFuzzer, clang), keeping its corpus
#   make fuzz-ci    run each fuzz target for FUZZ_RUNS inputs from the seed files (CI)

PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := $(if $(filter debug,$(PRESET)),build-debug,$(if $(filter sanitize,$(PRESET)),build-sanitize,build))
ARGS ?=

# Debian packages the build, the game and the tests need.
PACKAGES := build-essential cmake pkg-config \
            libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libbox2d-dev libsqlite3-dev libspdlog-dev libfmt-dev libfontconfig-dev nlohmann-json3-dev libx11-dev \
            fonts-noto-cjk fonts-noto-color-emoji \
            googletest libgtest-dev libbenchmark-dev clang-format \
            clang libclang-rt-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play demo test deps configure build bench clean format format-check fuzz fuzz-ci fuzz-build

play: build
	./$(BUILD_DIR)/tidekeep $(ARGS)

demo: build
	./$(BUILD_DIR)/tidekeep --autoplay $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-debug build-sanitize build-fuzz

# Fuzz targets: each parser of outside text, with the seed files it starts from.
FUZZ_TARGETS := fuzz_input_log fuzz_sound_def fuzz_art_catalog
FUZZ_SEEDS_fuzz_input_log := fuzz/seeds/input_log
FUZZ_SEEDS_fuzz_sound_def := assets/sounds
FUZZ_SEEDS_fuzz_art_catalog := assets/art
FUZZ_RUNS ?= 30000
FUZZ_SECONDS ?= 300

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

# A fixed number of inputs from a fixed seed, from an empty corpus beside the seeds: the same run every time.
# A target that fails shows the end of its output (the input that failed is kept as build-fuzz/NAME-crash-*).
fuzz-ci: fuzz-build
	@set -e; $(foreach t,$(FUZZ_TARGETS), \
	    rm -rf build-fuzz/ci-corpus/$(t) && mkdir -p build-fuzz/ci-corpus/$(t); \
	    echo "== $(t): $(FUZZ_RUNS) inputs"; \
	    build-fuzz/$(t) -runs=$(FUZZ_RUNS) -seed=1 -print_final_stats=1 -artifact_prefix=build-fuzz/$(t)- \
	        build-fuzz/ci-corpus/$(t) $(FUZZ_SEEDS_$(t)) > build-fuzz/$(t).log 2>&1 \
	        || { tail -n 60 build-fuzz/$(t).log; exit 1; }; \
	    grep -E "^(Done|stat::number_of_executed_units)" build-fuzz/$(t).log;)

# Longer runs by hand; the corpus grows across runs in build-fuzz/corpus.
fuzz: fuzz-build
	@set -e; $(foreach t,$(FUZZ_TARGETS), \
	    mkdir -p build-fuzz/corpus/$(t); \
	    echo "== $(t): $(FUZZ_SECONDS) s"; \
	    build-fuzz/$(t) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=build-fuzz/$(t)- \
	        build-fuzz/corpus/$(t) $(FUZZ_SEEDS_$(t));)

# Every C++ file as the committed .clang-format writes it: `format` rewrites them, `format-check` fails on
# the first file that differs (CI runs it).
FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp')

format: deps
	@clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "format-check: every file as .clang-format writes it"
