# The fuzz targets and the seed maker, built straight from the sources with
# clang's libFuzzer and the address and undefined-behaviour sanitizers.
# Used by fuzz/run.sh: make -f fuzz/build.mk from the repository's top.

CXX := clang++
OUT := fuzz/out
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
CXXFLAGS := -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Wshadow -Werror \
            -Isrc -I. -Itests -I$(OUT)/generated $(SANITIZE) -MMD -MP
# The version header, made as CMake makes it, from project(VERSION ...).
VERSION := $(shell awk '/^project/ { print $$3 }' CMakeLists.txt)
VERSION_HEADER := $(OUT)/generated/platform/version.h
# The picture decoders link to the distribution's libraries.
LIBS := -lpng -ljpeg -lz

# Every program source but the tests, the benchmarks, the entry points and the
# vdt program, which the targets do not reach. The renderer is in: what cells
# look like, which the optimiser judges by, is drawn by it.
# The GIF writer is left out too: giflib is optional, and no target writes GIFs.
CORE_SRCS := $(filter-out %_test.cc %_perftest.cc src/vdt/% src/render/gif_file.cc, \
               $(wildcard src/*/*.cc))
CORE_OBJS := $(CORE_SRCS:%.cc=$(OUT)/obj/%.o)
TARGETS := $(patsubst fuzz/%.cc,%,$(wildcard fuzz/*_fuzzer.cc))
TARGET_BINS := $(TARGETS:%=$(OUT)/bin/%)
SEED_OBJS := $(OUT)/obj/fuzz/make_seeds.o $(OUT)/obj/tests/support/page_builder.o \
             $(OUT)/obj/tests/support/picture_files.o

all: $(TARGET_BINS) $(OUT)/bin/make_seeds

$(VERSION_HEADER): src/platform/version.h.in CMakeLists.txt
	@mkdir -p $(@D)
	sed 's/@PROJECT_VERSION@/$(VERSION)/g' $< >$@

# The program's code carries the fuzzer's coverage; it links into every target.
$(OUT)/obj/src/%.o: src/%.cc | $(VERSION_HEADER)
	@mkdir -p $(@D)
	$(CXX) $(CXXFLAGS) -fsanitize=fuzzer-no-link -c $< -o $@

$(OUT)/obj/fuzz/%.o: fuzz/%.cc | $(VERSION_HEADER)
	@mkdir -p $(@D)
	$(CXX) $(CXXFLAGS) -fsanitize=fuzzer-no-link -c $< -o $@

$(OUT)/obj/tests/%.o: tests/%.cc | $(VERSION_HEADER)
	@mkdir -p $(@D)
	$(CXX) $(CXXFLAGS) -c $< -o $@

$(OUT)/bin/%_fuzzer: $(OUT)/obj/fuzz/%_fuzzer.o $(CORE_OBJS)
	@mkdir -p $(@D)
	$(CXX) $(SANITIZE) -fsanitize=fuzzer $^ $(LIBS) -o $@

$(OUT)/bin/make_seeds: $(SEED_OBJS) $(CORE_OBJS)
	@mkdir -p $(@D)
	$(CXX) $(SANITIZE) $^ -lgtest -pthread $(LIBS) -o $@

.PHONY: all
-include $(shell find $(OUT)/obj -name '*.d' 2>/dev/null)
