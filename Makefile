# The two commands of the README: `make run` and `make test`.
# Each installs the Debian packages the project needs when they are missing.

PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev \
            nlohmann-json3-dev libboost-url1.81-dev valgrind
BENCH_PACKAGES := binutils
# clang and its libFuzzer runtime, for the fuzz preset.
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
APP := build/default/Quarvel.app/Quarvel
DEMO_EVENTS := --launch-url quarvel://start --become-active \
               --open-url https://quarvel.example/items/42 \
               --continue-activity NSUserActivityTypeBrowsingWeb \
                   --webpage-url https://quarvel.example/universal/7 \
               --continue-activity org.quarvel.page \
               --background-session filesystem.sync \
               --enter-background

.PHONY: run test deps bench-deps fuzz-deps build asan tsan fuzz bench format clean

define ensure_packages
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	  | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "run as root: apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call ensure_packages,$(PACKAGES))

bench-deps: deps
	$(call ensure_packages,$(BENCH_PACKAGES))

fuzz-deps: deps
	$(call ensure_packages,$(FUZZ_PACKAGES))

build: deps
	cmake --preset default -G "Unix Makefiles" >/dev/null
	cmake --build --preset default -j $(JOBS)

run: deps
	cmake --preset default -G "Unix Makefiles" >/dev/null
	cmake --build --preset default -j $(JOBS) --target Quarvel
	$(APP) $(DEMO_EVENTS)

test: build
	ctest --preset default -j $(JOBS)

asan: deps
	cmake --preset asan -G "Unix Makefiles" >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

tsan: deps
	cmake --preset tsan -G "Unix Makefiles" >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Every fuzz harness, each for FUZZ_SECONDS.
fuzz: fuzz-deps
	cmake --preset fuzz -G "Unix Makefiles" >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

bench: build bench-deps
	bash bench/run.sh build/default $(DEMO_EVENTS)

format:
	find platform shell registry tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
