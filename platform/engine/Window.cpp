#include "platform/engine/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Font.h"
#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/widgets/EditBox.h"

namespace engine {
namespace {

/// Leaves room on the display for the window's frame.
constexpr float displayShare = 0.92f;

std::atomic<bool> looping = false;
std::atomic<bool> closing = false;
std::mutex placeLock;
Rect place;
Rect windowPlace;
// Of the main thread.
/// Whether SDL's video has started; empty before it is first tried.
std::optional<bool> video;
/// The GL library loading.
std::future<void> preparation;

/// In whole pixels, as a window is made.
Size scaled(Size wanted, float scale) {
    return {std::floor(wanted.width * scale), std::floor(wanted.height * scale)};
}

Size fittedToDisplay(Size wanted) {
    SDL_Rect display;
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return wanted;
    return scaled(wanted,
                  std::min({1.0f, displayShare * display.w / wanted.width, displayShare * display.h / wanted.height}));
}

constexpr auto noDisplay = "There is no display to open a window on. Set DISPLAY, or install xvfb for a virtual one.";

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// The variables that name a display for SDL's driver, as "DISPLAY=:1"; empty where none does.
std::string namedDisplay() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (isSet(variable)) named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + std::getenv(variable);
    }
    return named;
}

/// A display may turn a connection away for a moment, and SDL then says only that its driver is not available. The
/// start tries again after pauses that double from the first, about three seconds in all.
constexpr int videoAttempts = 6;
constexpr std::chrono::milliseconds firstPause{100};

/// The video subsystem, with the hints that it reads when it starts. Says why when it does not start.
bool startVideo(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!isSet("SDL_VIDEODRIVER")) {
        // Where X11 is named, SDL would fall to the next of its drivers when the X server is slow to answer, and find
        // none; without a display its Wayland library would speak before we do.
        if (isSet("DISPLAY")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        } else if (!isSet("WAYLAND_DISPLAY")) {
            log("%s", noDisplay);
            return false;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const std::string display = offscreen ? "" : namedDisplay();
    auto pause = firstPause;
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (display.empty()) {
            log("%s SDL says: %s", noDisplay, SDL_GetError());
            return false;
        }
        if (attempt == videoAttempts) {
            log("No window can open on the display that %s names, in %d attempts. SDL says: %s", display.c_str(),
                videoAttempts, SDL_GetError());
            return false;
        }
        log("SDL's video did not start on the display that %s names, and is tried again. SDL says: %s", display.c_str(),
            SDL_GetError());
        std::this_thread::sleep_for(pause);
        pause *= 2;
    }
    if (!offscreen && SDL_GetCurrentVideoDriver() == std::string("offscreen")) {
        log("%s", noDisplay);
        return false;
    }
    return true;
}

/// Of the main thread. Without `Window::prepare` first, the GL library loads with the first surface, on this thread:
/// SDL keeps an error text for each thread that calls it and never frees that of a thread that ends.
bool startVideoOnce(bool offscreen) {
    if (!video) video = startVideo(offscreen);
    return *video;
}

/// Decides which GL library is loaded.
void requestProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

void requestFormat(const SurfaceFormat& format) {
    requestProfile();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
}

void edit(EditBox& box, const SDL_Keysym& key) {
    // While an input method composes, the keys are its own.
    if (box.isComposing()) return;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE: return box.endEditing();
        case SDLK_BACKSPACE: return box.pressKey(EditBox::Key::backspace);
        case SDLK_DELETE: return box.pressKey(EditBox::Key::erase);
        case SDLK_LEFT: return box.pressKey(EditBox::Key::left);
        case SDLK_RIGHT: return box.pressKey(EditBox::Key::right);
        case SDLK_HOME: return box.pressKey(EditBox::Key::home);
        case SDLK_END: return box.pressKey(EditBox::Key::end);
        case SDLK_v:
            if (key.mod & KMOD_CTRL) {
                const std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), SDL_free);
                box.insertText(clipboard ? clipboard.get() : "");
            }
    }
}

}  // namespace

struct Window::Surface {
    ~Surface() {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }

    bool create(const Options& options, const SurfaceFormat& format);
    Size size() const;
    Size pixels() const;
    Affine view(Size target) const;
    Vec2 toScene(int x, int y) const { return view(size()).inverse().apply(Vec2(x, size().height - y)); }
    void handle(const SDL_Event& event, const std::function<void(Key)>& onKey);
    void handleHeld(const SDL_Event& event, const std::function<void(Key)>& onKey);
    void handle(const SDL_WindowEvent& event);
    void followFocus();
    void notePlace() const;

    SurfaceFormat format;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    /// A desktop window shows with its first frame.
    bool shown = false;
    bool turned = false;
    bool minimised = false;
    /// Whether the stage has a touch that began here and has not ended.
    bool touching = false;
};

bool Window::Surface::create(const Options& options, const SurfaceFormat& wanted) {
    const bool started = startVideoOnce(options.offscreen);
    if (preparation.valid()) preparation.get();
    // Its start said why not.
    if (!started) return false;

    format = wanted;
    requestFormat(format);
    // For the life of the process, as `prepare` loads it: a surface made anew must not unload the driver with the last.
    [[maybe_unused]] static const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    const Size size = options.offscreen ? scaled(options.screen, options.scale) : fittedToDisplay(options.screen);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                              int(size.height),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    shown = options.offscreen;
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        log("No OpenGL ES 2 context (%s). Install the packages libegl1, libegl-mesa0, libgles2 and libgl1-mesa-dri.",
            SDL_GetError());
        return false;
    }
    SDL_StopTextInput();
    // Kept with the app's files, where it has them.
    const std::string& files = files::writablePath();
    renderer = std::make_unique<Renderer>(files.empty() ? ProgramStore()
                                                        : ProgramStore(files + "programs/", {SDL_GL_GetProcAddress}));
    renderer->warmUp(pixels());
    return true;
}

Size Window::Surface::size() const {
    int width, height;
    SDL_GetWindowSize(window, &width, &height);
    return Size(width, height);
}

Size Window::Surface::pixels() const {
    int width, height;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return Size(width, height);
}

/// Centres the scene's visible part in the target, as large as fits.
Affine Window::Surface::view(Size target) const {
    const Size visible = Stage::get().visibleSize();
    const Size shown = turned ? Size(visible.height, visible.width) : visible;
    const float k = std::min(target.width / shown.width, target.height / shown.height);
    const Vec2 margin = target.center() - (shown * k).center();
    return turned ? Affine{0, k, -k, 0, target.width - margin.x, margin.y} : Affine{k, 0, 0, k, margin.x, margin.y};
}

void Window::Surface::handle(const SDL_Event& event, const std::function<void(Key)>& onKey) {
    Stage& stage = Stage::get();
    const RefPtr<EditBox> box = EditBox::focused();
    switch (event.type) {
        case SDL_QUIT: closing = true; break;
        case SDL_WINDOWEVENT: handle(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            touching = true;
            stage.touchBegan(toScene(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            touching = false;
            stage.touchEnded(toScene(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) stage.touchMoved(toScene(event.motion.x, event.motion.y));
            break;
        case SDL_TEXTINPUT:
            if (box) box->insertText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            if (box) box->setComposition(event.edit.text);
            break;
        case SDL_KEYDOWN:
            if (box) return edit(*box, event.key.keysym);
            if (event.key.repeat) return;
            if (event.key.keysym.sym == SDLK_ESCAPE) onKey(Key::back);
            if (event.key.keysym.sym == SDLK_F2) onKey(Key::turn);
    }
}

/// The window and its lifecycle go on, and what the user does reaches the app only as the back key, or as a reach
/// for the window, which the holder answers by coming forward.
void Window::Surface::handleHeld(const SDL_Event& event, const std::function<void(Key)>& onKey) {
    if (std::exchange(touching, false)) Stage::get().touchCancelled();
    switch (event.type) {
        case SDL_QUIT: closing = true; break;
        case SDL_WINDOWEVENT:
            handle(event.window);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) onKey(Key::held);
            break;
        case SDL_MOUSEBUTTONDOWN: onKey(Key::held); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) onKey(Key::back);
    }
}

void Window::Surface::handle(const SDL_WindowEvent& event) {
    Stage& stage = Stage::get();
    const bool back = event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED;
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(minimised, true)) stage.enterBackground();
    if (back && std::exchange(minimised, false)) stage.enterForeground();
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) stage.repaint();
}

/// Switches the input method on for an edit box, and tells it where to put its candidates.
void Window::Surface::followFocus() {
    const EditBox* box = EditBox::focused();
    if (!box) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    const Rect shown = view(size()).apply(box->shownRect());
    SDL_Rect place{int(shown.x), int(size().height - shown.top()), int(shown.width), int(shown.height)};
    SDL_SetTextInputRect(&place);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Window::Surface::notePlace() const {
    int left, top;
    SDL_GetWindowPosition(window, &left, &top);
    const Rect shown = view(size()).apply(Stage::get().visibleRect());
    const std::scoped_lock lock(placeLock);
    place = {left + shown.x, top + size().height - shown.top(), shown.width, shown.height};
    windowPlace = {double(left), double(top), size().width, size().height};
}

Window::Window(Options options) : options_(std::move(options)) {}

Window::~Window() = default;

bool Window::prepare(bool offscreen) {
    return startVideoOnce(offscreen);
}

void Window::loadGraphicsAside() {
    static bool loading = false;
    if (!video.value_or(false) || std::exchange(loading, true)) return;
    preparation = std::async(std::launch::async, [] {
        requestProfile();
        SDL_GL_LoadLibrary(nullptr);
    });
}

bool Window::open() {
    const SurfaceFormat format = Application::current() ? Application::current()->surfaceFormat() : SurfaceFormat();
    if (surface_ && surface_->format != format) surface_.reset();
    if (!surface_) {
        surface_ = std::make_unique<Surface>();
        if (Font::named("")) surface_->create(options_, format);
    }
    return surface_->renderer != nullptr;
}

void Window::run(const std::function<void(Key)>& onKey) {
    if (!open()) return;
    Stage& stage = Stage::get();
    looping = true;
    while (!closing) {
        const double frameEnd = clock::seconds() + stage.frameInterval();
        stage.step();
        stage.drawIfNeeded();
        surface_->followFocus();

        SDL_Event event;
        const auto waitUntil = [&](double time) {
            return SDL_WaitEventTimeout(&event,
                                        static_cast<int>(std::ceil(1000 * std::max(0.0, time - clock::seconds()))));
        };
        const std::optional<double> idle = stage.idleSeconds();
        bool arrived = idle ? waitUntil(std::max(frameEnd, clock::seconds() + *idle)) : SDL_WaitEvent(&event);
        // Input is handled as it comes, so that the speed of a fling is measured truly; frames keep their pace.
        for (; arrived; arrived = waitUntil(frameEnd)) {
            held_ ? surface_->handleHeld(event, onKey) : surface_->handle(event, onKey);
            surface_->followFocus();
        }
        surface_->notePlace();
    }
    looping = closing = false;
    const std::scoped_lock lock(placeLock);
    place = windowPlace = {};
}

void Window::close() {
    closing = true;
    wake();
}

void Window::wake() {
    if (!looping) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void Window::turn() {
    if (options_.offscreen || !open()) return;
    surface_->turned = !surface_->turned;
    const Size screen = options_.screen;
    const Size size = fittedToDisplay(surface_->turned ? Size(screen.height, screen.width) : screen);
    SDL_SetWindowSize(surface_->window, int(size.width), int(size.height));
    SDL_SetWindowPosition(surface_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    Stage::get().requestDraw();
}

void Window::hold(bool held) {
    held_ = held;
}

Rect Window::shownOnDisplay() {
    const std::scoped_lock lock(placeLock);
    return place;
}

Rect Window::onDisplay() {
    const std::scoped_lock lock(placeLock);
    return windowPlace;
}

Renderer* Window::beginFrame(Size visible) {
    if (!open()) return nullptr;
    const Size pixels = surface_->pixels();
    surface_->renderer->beginFrame(pixels, surface_->view(pixels), visible);
    return surface_->renderer.get();
}

void Window::present() {
    if (!std::exchange(surface_->shown, true)) SDL_ShowWindow(surface_->window);
    SDL_GL_SwapWindow(surface_->window);
}

}  // namespace engine
