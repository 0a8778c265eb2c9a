# Talvira: `make run` starts the program, `make test` runs every test, then
# every test again built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Both install missing Debian packages first (tools/install-deps.sh).
# `make package` builds the Debian package (build/talvira_*.deb).

BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-asan
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test sanitize bench format clean package

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); \
	fi

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@bash tools/run.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j2
	@CMAKE_FLAGS="$(CMAKE_FLAGS)" bash tools/sanitized-tests.sh $(SANITIZE_BUILD_DIR)

sanitize: deps
	@CMAKE_FLAGS="$(CMAKE_FLAGS)" bash tools/sanitized-tests.sh $(SANITIZE_BUILD_DIR)

package: build
	@cmake --build $(BUILD_DIR) --target package

bench: build
	@bash bench/run.sh $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
