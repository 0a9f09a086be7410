# Front door: `make test` sets up a fresh Debian 12 machine, builds and runs every test.
.PHONY: all build deps configure run test bench sanitize fuzz screenshots package clean

JOBS ?= $(shell nproc)

all: build

deps:
	@tools/install-deps

configure: deps
	@test -f build/build.ninja || cmake --preset default

build: configure
	cmake --build build -j $(JOBS)

# The app on its embedded default: the catalogue shipped inside it, data under the XDG folders.
# With no display (a server, a container) it runs under a virtual one and says so.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/app/tessary $(ARGS); \
	else echo "no display: running under xvfb-run (nothing will be seen)"; xvfb-run -a build/app/tessary $(ARGS); fi

test: build
	ctest --preset default

bench: build
	@tools/run-benches build

# core/ and its tests once more under AddressSanitizer and UBSan
sanitize: deps
	@test -f build-sanitize/build.ninja || cmake --preset sanitize
	cmake --build build-sanitize -j $(JOBS) --target sanitize_tests
	ctest --preset sanitize

# libFuzzer targets (catalogue, its hostile shapes, base64, MP3, preferences, the store's open
# path with side files), built with clang in build-fuzz and
# run for 60 s each from tests/fuzz/corpus (FUZZ_SECONDS to change). Not part of `make test`.
fuzz:
	@tools/install-deps --fuzz
	@tools/run-fuzz

# A .deb of the app (build/tessary_<version>_<arch>.deb), installable with apt or dpkg -i.
package: build
	cmake --build build --target package

screenshots: build
	tools/make-screenshots build

clean:
	rm -rf build build-sanitize build-fuzz
