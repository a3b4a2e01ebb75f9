# Tidekeep: one command to play, one to test. Each installs what is missing, configures and builds first.
#   make play    build and start the game
#   make test    build and run every test
# PRESET=ci turns warnings into errors (CI uses it). JOBS sets the build's parallelism.

PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := $(if $(filter debug,$(PRESET)),build-debug,build)
ARGS ?=

# Debian packages the build, the game and the tests need.
PACKAGES := build-essential cmake pkg-config \
            libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libbox2d-dev libsqlite3-dev libspdlog-dev libfmt-dev libfontconfig-dev nlohmann-json3-dev \
            fonts-noto-cjk fonts-noto-color-emoji \
            googletest libgtest-dev libbenchmark-dev clang-format

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: play test deps configure build bench clean format format-check

play: build
	./$(BUILD_DIR)/tidekeep $(ARGS)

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
	rm -rf build build-debug

# Every C++ file as the committed .clang-format writes it: `format` rewrites them, `format-check` fails on
# the first file that differs (CI runs it).
FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp')

format: deps
	@clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "format-check: every file as .clang-format writes it"
