# Front door: `make test` sets up a fresh Debian 12 machine, builds and runs every test.
.PHONY: all build deps configure test bench sanitize clean

JOBS ?= $(shell nproc)

all: build

deps:
	@tools/install-deps

configure: deps
	@test -f build/build.ninja || cmake --preset default

build: configure
	cmake --build build -j $(JOBS)

test: build
	ctest --preset default

bench: build
	@tools/run-benches build

# core/ and its tests once more under AddressSanitizer and UBSan
sanitize: deps
	@test -f build-sanitize/build.ninja || cmake --preset sanitize
	cmake --build build-sanitize -j $(JOBS)
	ctest --preset sanitize

clean:
	rm -rf build build-sanitize
