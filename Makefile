# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The compiler cache keeps the ordinary, the sanitized and the thread-sanitized objects side by side (about
# 1 GB each a revision), so that a sanitizer run before a closing note compiles only what changed.
export CCACHE_MAXSIZE ?= 12G

.PHONY: all deps configure build run test install uninstall format clean bench sanitize tsan

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@exec scripts/run-olva $(BUILD_DIR)/source/olva $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Installs the program as a desktop application: the program, its data, the desktop entry, the icon and the
# metainfo below PREFIX (the user's own, ~/.local, unless another is given; DESTDIR stages it elsewhere). For
# the user's own prefix, the files the desktop reads go to XDG_DATA_HOME when that is set.
PREFIX ?= $(HOME)/.local
# The folders the install makes and the desktop entry it writes take the mode the umask leaves: under a strict
# one (077, as some administrators give root) the desktop's other users, and a package made of a stage, could
# not read them. Installed files are for every user, so the install runs under 022.
STAGE = $(if $(DESTDIR),$(abspath $(DESTDIR)))
install: build
	@umask 022 && DESTDIR="$(STAGE)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# Removes what the last install from this build put in place (its manifest in the build folder), inside the
# stage DESTDIR names when the install was staged.
uninstall:
	@DESTDIR="$(STAGE)" cmake -DOLVA_MANIFEST=$(BUILD_DIR)/install_manifest.txt -P cmake/Uninstall.cmake

# The whole suite under the address and undefined-behaviour sanitizers (build-sanitize/).
sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ctest -j $(JOBS) --output-on-failure

# The programs whose tests run threads (the audio engine, its effects and devices, the program) under the
# thread sanitizer (build-tsan/).
TSAN_TARGETS = olva_audio_tests olva_audio_effects_tests olva_audio_devices_tests olva_app_tests
TSAN_LABELS = ^(olva_audio_tests|olva_audio_effects_tests|olva_audio_devices_tests|olva_app)$$
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(TSAN_TARGETS)
	@cd build-tsan && ctest -j $(JOBS) --output-on-failure -L '$(TSAN_LABELS)'

# Release builds at -O3 draw false warnings from inside the standard library out of gcc, so warnings do not
# stop the benchmarks.
bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOLVA_BENCH=ON -DOLVA_WERROR=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
