# Two commands do everything on a fresh Debian machine:
#   make run   installs what is missing, builds, and starts the program
#   make test  installs what is missing, builds, and runs the suite under a private Xvfb
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench title-image clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd assets && ../$(BUILD)/quantum-demos

test: build
	tools/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j 1

bench: build
	tools/with-xvfb.sh $(BUILD)/bench/quantum-bench

title-image: build
	$(BUILD)/tools/make-title-image assets/zavo.bmp

clean:
	rm -rf $(BUILD)
