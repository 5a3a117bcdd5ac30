# The libraries the web build links, compiled with emcc straight from Debian's unpacked sources, with no
# configure step: each library's own build runs hundreds of configure checks, one emcc call or more each,
# one after the other, which took most of the ten minutes of a cold build on two cores. Emscripten is a
# single known platform, so what those checks would find is written down here once: SDL2 by its own
# SDL_config_emscripten.h, libpng by its prebuilt pnglibconf.h, FreeType by an options file and a module
# list of the game's own. Every file of every library is then one compile, all of them in parallel.
#
#   make -f tools/web/deps.mk -j N BUILD=DIR PREFIX=DIR SDL2_SRC=DIR ZLIB_SRC=DIR PNG_SRC=DIR \
#        FT_SRC=DIR TTF_SRC=DIR IMAGE_SRC=DIR MIXER_SRC=DIR [OPT=-O2]
# leaves PREFIX/lib/lib*.a and the headers in PREFIX/include (SDL2's and its companions' in include/SDL2,
# FreeType's in include/freetype2), as cmake/web.cmake expects them.

OPT ?= -O2
CC := emcc
AR := emar
CFLAGS := $(OPT) -DNDEBUG -w

ifeq ($(strip $(BUILD)),)
$(error BUILD, PREFIX and the *_SRC folders must be given)
endif

all: install

# --- SDL2: the subsystems a page has, as SDL_config_emscripten.h enables them. No threads (the page runs
# without cross-origin isolation), no shared objects (there are none to load), no haptics, sensors or HID.
SDL2_DIRS := . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
  filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten libm loadso/dummy locale \
  locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2 render/software \
  sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb
SDL2_C := $(filter-out %/SDL_d3dmath.c,$(foreach d,$(SDL2_DIRS),$(wildcard $(SDL2_SRC)/src/$(d)/*.c)))
SDL2_O := $(patsubst $(SDL2_SRC)/%.c,$(BUILD)/sdl2/%.o,$(SDL2_C))
SDL2_FLAGS := -I$(SDL2_SRC)/include -idirafter $(SDL2_SRC)/src/video/khronos -fno-strict-aliasing \
  -DSDL_LOADSO_DISABLED=1
$(BUILD)/sdl2/%.o: $(SDL2_SRC)/%.c
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) $(SDL2_FLAGS) -c $< -o $@

# SDL's WebGL renderer compiles all eighteen of its shaders (every picture format, the video planes) when it
# is made, each compile a wait on the graphics process, before the page can draw anything; the game draws
# with a few. Compiled here from a copy that makes only the vertex shader and the plain colour's at the
# start and each other one at its first use (SDL's own path for a shader not made yet), and that skips its
# probe for video textures, which a page never has. The copy must have taken both changes.
GLES2_C := $(SDL2_SRC)/src/render/opengles2/SDL_render_gles2.c
GLES2_LAZY := $(BUILD)/sdl2-lazy/SDL_render_gles2.c
$(GLES2_LAZY): $(GLES2_C)
	@mkdir -p $(@D)
	sed -e 's/shader < GLES2_SHADER_FRAGMENT_TEXTURE_EXTERNAL_OES; ++shader/shader <= GLES2_SHADER_FRAGMENT_SOLID; ++shader/' \
	  -e 's/if (GLES2_CacheShader(data, GLES2_SHADER_FRAGMENT_TEXTURE_EXTERNAL_OES, GL_FRAGMENT_SHADER))/if (0)/' \
	  $< >$@.part
	@test "$$(grep -c -e 'shader <= GLES2_SHADER_FRAGMENT_SOLID; ++shader' -e '^ *if (0) {' $@.part)" = 2 || \
	  { echo "deps.mk: $< is not as expected; the lazy shaders' changes did not apply" >&2; exit 1; }
	mv $@.part $@
$(BUILD)/sdl2/src/render/opengles2/SDL_render_gles2.o: $(GLES2_LAZY)
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) $(SDL2_FLAGS) -iquote $(dir $(GLES2_C)) -c $< -o $@

# --- zlib: inflate and deflate (libpng uses both); no gz* file functions, nothing here reads .gz files.
ZLIB_C := $(addprefix $(ZLIB_SRC)/,adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c \
  inftrees.c trees.c uncompr.c zutil.c)
ZLIB_O := $(patsubst $(ZLIB_SRC)/%.c,$(BUILD)/zlib/%.o,$(ZLIB_C))
$(BUILD)/zlib/%.o: $(ZLIB_SRC)/%.c
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(ZLIB_SRC) -c $< -o $@

# --- libpng with the configuration its source ships prebuilt (no hardware code paths on WebAssembly).
PNG_C := $(addprefix $(PNG_SRC)/,png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c \
  pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
PNG_O := $(patsubst $(PNG_SRC)/%.c,$(BUILD)/png/%.o,$(PNG_C))
PNG_CONF := $(BUILD)/png-include/pnglibconf.h
$(PNG_CONF): $(PNG_SRC)/scripts/pnglibconf.h.prebuilt
	@mkdir -p $(@D)
	cp $< $@
$(BUILD)/png/%.o: $(PNG_SRC)/%.c | $(PNG_CONF)
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(BUILD)/png-include -I$(PNG_SRC) -I$(ZLIB_SRC) -DPNG_ARM_NEON_OPT=0 \
	  -DPNG_INTEL_SSE_OPT=0 -DPNG_MIPS_MSA_OPT=0 -DPNG_POWERPC_VSX_OPT=0 -c $< -o $@

# --- FreeType: the drivers of the fonts the page can carry (OpenType with CFF or TrueType outlines) and
# the smooth rasteriser; no compressed, bitmap or Type 1 formats. Its headers are copied so that the
# options file the library is compiled with is the one its users include.
FT_INC := $(BUILD)/ft-include
FT_STAMP := $(FT_INC)/.made
FT_C := $(addprefix $(FT_SRC)/src/,base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c \
  base/ftbbox.c base/ftbitmap.c base/ftglyph.c base/ftmm.c base/ftstroke.c base/ftsynth.c \
  autofit/autofit.c cff/cff.c psaux/psaux.c pshinter/pshinter.c psnames/psnames.c sfnt/sfnt.c \
  smooth/smooth.c truetype/truetype.c)
FT_O := $(patsubst $(FT_SRC)/%.c,$(BUILD)/freetype/%.o,$(FT_C))
$(FT_STAMP): $(FT_SRC)/include/freetype/config/ftoption.h
	rm -rf $(FT_INC)
	mkdir -p $(FT_INC)
	cp -R $(FT_SRC)/include/. $(FT_INC)/
	sed -i -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* no zlib: & */|' \
	  -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* no LZW: & */|' $(FT_INC)/freetype/config/ftoption.h
	printf '%s\n' 'FT_USE_MODULE( FT_Module_Class, autofit_module_class )' \
	  'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )' \
	  'FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )' \
	  'FT_USE_MODULE( FT_Module_Class, psaux_module_class )' \
	  'FT_USE_MODULE( FT_Module_Class, psnames_module_class )' \
	  'FT_USE_MODULE( FT_Module_Class, pshinter_module_class )' \
	  'FT_USE_MODULE( FT_Module_Class, sfnt_module_class )' \
	  'FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )' >$(FT_INC)/freetype/config/ftmodule.h
	touch $@
$(BUILD)/freetype/%.o: $(FT_SRC)/%.c | $(FT_STAMP)
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(FT_INC) -DFT2_BUILD_LIBRARY -c $< -o $@

# --- SDL2_ttf without HarfBuzz.
TTF_O := $(BUILD)/ttf/SDL_ttf.o
$(TTF_O): $(TTF_SRC)/SDL_ttf.c | $(FT_STAMP)
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(SDL2_SRC)/include -I$(FT_INC) -DTTF_USE_HARFBUZZ=0 -c $< -o $@

# --- SDL2_image with PNG only: every format's file is compiled, all but PNG to a "not this format".
IMAGE_C := $(filter-out %/IMG_WIC.c,$(wildcard $(IMAGE_SRC)/IMG*.c))
IMAGE_O := $(patsubst $(IMAGE_SRC)/%.c,$(BUILD)/image/%.o,$(IMAGE_C))
$(BUILD)/image/%.o: $(IMAGE_SRC)/%.c | $(PNG_CONF)
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(SDL2_SRC)/include -I$(BUILD)/png-include -I$(PNG_SRC) -I$(ZLIB_SRC) -DLOAD_PNG \
	  -c $< -o $@

# --- SDL2_mixer with WAV and Ogg Vorbis (the stb_vorbis decoder its source carries), nothing else.
MIXER_C := $(wildcard $(MIXER_SRC)/src/*.c $(MIXER_SRC)/src/codecs/*.c)
MIXER_O := $(patsubst $(MIXER_SRC)/%.c,$(BUILD)/mixer/%.o,$(MIXER_C))
$(BUILD)/mixer/%.o: $(MIXER_SRC)/%.c
	@mkdir -p $(@D)
	$(CC) $(CFLAGS) -I$(SDL2_SRC)/include -I$(MIXER_SRC)/include -I$(MIXER_SRC)/src \
	  -I$(MIXER_SRC)/src/codecs -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -c $< -o $@

LIBS := SDL2 z png16 freetype SDL2_ttf SDL2_image SDL2_mixer
$(BUILD)/lib/libSDL2.a: $(SDL2_O)
$(BUILD)/lib/libz.a: $(ZLIB_O)
$(BUILD)/lib/libpng16.a: $(PNG_O)
$(BUILD)/lib/libfreetype.a: $(FT_O)
$(BUILD)/lib/libSDL2_ttf.a: $(TTF_O)
$(BUILD)/lib/libSDL2_image.a: $(IMAGE_O)
$(BUILD)/lib/libSDL2_mixer.a: $(MIXER_O)
$(BUILD)/lib/%.a:
	@mkdir -p $(@D)
	rm -f $@
	$(AR) rcs $@ $^

install: $(foreach l,$(LIBS),$(BUILD)/lib/lib$(l).a)
	mkdir -p $(PREFIX)/lib $(PREFIX)/include/SDL2 $(PREFIX)/include/freetype2
	cp $^ $(PREFIX)/lib/
	cp $(SDL2_SRC)/include/*.h $(TTF_SRC)/SDL_ttf.h $(IMAGE_SRC)/SDL_image.h $(MIXER_SRC)/include/SDL_mixer.h \
	  $(PREFIX)/include/SDL2/
	cp $(ZLIB_SRC)/zlib.h $(ZLIB_SRC)/zconf.h $(PNG_SRC)/png.h $(PNG_SRC)/pngconf.h $(PNG_CONF) $(PREFIX)/include/
	cp -R $(FT_INC)/ft2build.h $(FT_INC)/freetype $(PREFIX)/include/freetype2/

.PHONY: all install
