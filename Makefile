# The two commands: `make play` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DQUORVANE_WERROR=ON
endif

WEB_BUILD ?= build-web
# The wasm libraries built once from Debian's sources, kept outside the work tree.
QUORVANE_WEB_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/quorvane-web
export QUORVANE_WEB_CACHE
WEB_PORT ?= 8080

.PHONY: deps configure build test asan bench play shots clean web serve web-test

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/quorvane_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	@echo "bench: JSON results in $(BUILD)/bench.json"

# Every form and the main moments of play, headless, in $(BUILD)/shots/ (the reference
# 1080 x 1920 screen) and its 1080x1620 and 1080x2400 folders, each with a contact sheet.
# LANGS="es fr" shoots those languages instead, side by side, each into $(BUILD)/shots/<code>/:
# every shot at 1080 x 1920, and the screens with the most words at the other two shapes.
LANGS ?=
LANG_SHAPE_SHOTS = tutorial-1,tutorial-2,tutorial-3,tutorial-done,win,gallery,settings,language
shots: build
ifeq ($(strip $(LANGS)),)
	@python3 tools/shots.py --game $(BUILD)/src/quorvane --sheet $(BUILD)/tools/contact-sheet --out $(BUILD)/shots \
	  --screens 1080x1920,1080x1620,1080x2400
else
	@printf '%s\n' $(LANGS) | xargs -P $(JOBS) -I CODE python3 tools/shots.py --game $(BUILD)/src/quorvane \
	  --sheet $(BUILD)/tools/contact-sheet --out $(BUILD)/shots/CODE --lang CODE \
	  --screens 1080x1920,1080x1620,1080x2400 --further-only $(LANG_SHAPE_SHOTS)
endif

# PLAY_ARGS passes options to the game: make play PLAY_ARGS="--frames 600 --screenshot shot.png"
play:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open." >&2; \
	  echo "           Without one, run headless: $(BUILD)/src/quorvane --headless --help" >&2; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory build
	@$(BUILD)/src/quorvane $(PLAY_ARGS)

# The browser version in $(WEB_BUILD)/site/. The pictures and sounds come from the desktop
# build's baker, which runs natively.
web: configure
	@tools/install-web-deps
	@cmake --build $(BUILD) --target bake -j $(JOBS)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DQUORVANE_WEB_PREFIX=$(QUORVANE_WEB_CACHE)/prefix -DQUORVANE_BAKED_DIR=$(abspath $(BUILD))/resources \
	  $(CMAKE_FLAGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@tools/web-size $(WEB_BUILD)/site

serve:
	@test -f $(WEB_BUILD)/site/index.html || { echo "make serve: no site yet; run make web first" >&2; exit 1; }
	@echo "Serving the browser version at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The browser version driven in Debian's Chromium; screenshots in $(WEB_BUILD)/shots/.
# playwright-core comes from npm without a browser of its own.
web-test: web
	@test -f tests/web/node_modules/playwright-core/package.json || \
	  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
	@node tests/web/play.mjs $(WEB_BUILD)/site $(abspath $(WEB_BUILD))/shots

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
