# The two commands of the README: `make run` and `make test`.
# Both first make sure the Debian packages the build and the tests need are
# there, installing them through apt-get when run as root. `make windows`
# cross-compiles the Windows program; `make test` builds and tests it too,
# under Wine.

PACKAGES := cmake g++ make pkg-config libf2c2-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            libx11-dev libxft-dev libfontconfig-dev fonts-dejavu-core \
            xvfb xauth xdotool x11-utils openbox \
            nlohmann-json3-dev python3 \
            librsvg2-bin imagemagick \
            dpkg-dev fakeroot lintian desktop-file-utils man-db ansible-core \
            g++-mingw-w64-x86-64-posix wine wine64

# `make fuzz` builds with clang and its libFuzzer.
FUZZ_PACKAGES := clang libclang-rt-14-dev

BUILD      := build
TEST_BUILD := build-test
BENCH_BUILD := build-bench
DEB_BUILD  := build-deb
WIN_BUILD  := build-win
FUZZ_BUILD := build-fuzz
FUZZERS    := fuzz_config_table fuzz_host_names fuzz_command_line fuzz_profile_file
SECONDS    ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench deb fuzz deps build build-test windows clean

run: build
	@./$(BUILD)/wdornik $(ARGS)

# `make test R=scroll` runs only the suites whose names contain R, without
# regard to case (a suite is what a test's name has before its dot); the
# Windows tests run when R is not given.
test: build-test windows
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) \
	  $(if $(R),-R "^[^.]*($$(printf '%s' '$(R)' | sed 's/[[:alpha:]]/[\U&\L&]/g'))[^.]*(\.|$$)")
	@if [ -z "$(R)" ]; then \
	  start=$$(date +%s); \
	  windows/wine_session.sh $(WIN_BUILD) sh -c 'cd $(WIN_BUILD) && ctest --output-on-failure -j $(JOBS)'; \
	  status=$$?; echo "Windows tests under Wine: $$(( $$(date +%s) - start )) s"; exit $$status; \
	fi

# Quiet, so that `make run` shows the program's output: the build's own
# output appears only when it fails, or always with VERBOSE=1.
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWDORNIK_TESTS=OFF >/dev/null
ifdef VERBOSE
	cmake --build $(BUILD) -j $(JOBS)
else
	@cmake --build $(BUILD) -j $(JOBS) >$(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }
endif

# Optimised like the program that `make run` builds, so that the tests meet
# what the optimiser does with the code, and checked by the sanitizers.
build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWDORNIK_TESTS=ON -DWDORNIK_SANITIZE=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The Windows program, build-win/wdornik.exe, and its tests: cross-compiled
# with mingw-w64, static, against a libf2c compiled from the distribution's
# source package (fetched into the build folder) and a GoogleTest compiled
# from the distribution's source with the same toolchain. Each stage says
# how long it took.
windows: deps
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=windows/mingw-w64-x86_64.cmake \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWDORNIK_TESTS=ON \
	      -DWDORNIK_LINUX_PROGRAM=$(CURDIR)/$(TEST_BUILD)/wdornik >/dev/null
	@start=$$(date +%s); cmake --build $(WIN_BUILD) --target f2c -j $(JOBS) >/dev/null && \
	echo "libf2c for Windows: $$(( $$(date +%s) - start )) s"
	@start=$$(date +%s); cmake --build $(WIN_BUILD) --target gtest gtest_main -j $(JOBS) >/dev/null && \
	echo "GoogleTest for Windows: $$(( $$(date +%s) - start )) s"
	cmake --build $(WIN_BUILD) -j $(JOBS)

# Optimised as for `make run`, without sanitizers; the benchmark programs
# are built with the tests. The side-by-side comparison only reports, so
# its outcome never fails the target.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWDORNIK_TESTS=ON -DWDORNIK_SANITIZE=OFF >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/bench/console_redraw_bench
	./$(BENCH_BUILD)/bench/file_lookup_bench
	bench/time_run.sh $(BENCH_BUILD)/wdornik
	-bench/compare.sh $(BENCH_BUILD)/wdornik

# The Debian package, checked by lintian: any error fails the target.
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DWDORNIK_TESTS=OFF >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS)
	rm -f $(DEB_BUILD)/*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	lintian --fail-on error $(DEB_BUILD)/*.deb

# Each parser that takes outside input, fuzzed for SECONDS seconds under
# the sanitizers, starting from its seed corpus in fuzz/corpus; what the
# engine finds on the way is kept in build-fuzz/corpus, not in the repo.
# The folders are given whole: some targets change their current folder.
fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWDORNIK_TESTS=OFF -DWDORNIK_SANITIZE=ON -DWDORNIK_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)
	for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f && \
	  ./$(FUZZ_BUILD)/fuzz/$$f -max_total_time=$(SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/ \
	    $(CURDIR)/$(FUZZ_BUILD)/corpus/$$f $(CURDIR)/fuzz/corpus/$$f || exit 1; \
	done

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing Debian packages:$$missing"; \
	    echo "Install them with: sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi
	@# The Windows build fetches libf2c's source package with apt-get source.
	@if [ "$$(id -u)" = 0 ]; then windows/add_source_entries.sh; fi

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(DEB_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)
