// Measures windows from outside, through the X server's own events, the way a user sees them:
// a program's windows being created, mapped and drawn (DAMAGE), with clicks and key strokes
// delivered by XTEST as a user's would be. It knows nothing of the programs it measures beyond
// where their controls are (the places file) and compares two of them side by side: "program"
// and "reference", each on an X display of its own, their runs alternating.
//
// Usage: tolvane_xprobe --places FILE --program PATH --reference PATH
//                       --display-a :N --display-b :M [--runs N] PHASE...
// Phases: startup (both on display A, one after the other), opening, answer (the program on A,
// the reference on B, both running), memory (the program alone). Writes one JSON object with a
// member per phase to standard output; figures are milliseconds and kilobytes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// ---- Where the controls are ----

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// "frm11/cmd11" -> its place in its window.
using Places = std::map<std::string, Rect>;

Places ReadPlaces(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    Places places;
    std::string window;
    std::string control;
    Rect r;
    while (in >> window >> control >> r.x >> r.y >> r.width >> r.height)
        places[window + "/" + control] = r;
    if (places.empty()) Fail(path + " lists no control");
    return places;
}

// ---- One X display ----

struct Window {
    Rect place;  // on the root window
    bool overrideRedirect = false;
    bool mapped = false;
    Clock::time_point created;
};

enum class Kind { Create, Map, Unmap, Destroy, Configure, Damage, Expose };

struct Event {
    Kind kind;
    xcb_window_t window;
    Clock::time_point at;
};

class Display {
public:
    explicit Display(const std::string& name) : m_name(name) {
        m_c = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(m_c)) Fail("cannot open display " + name);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            Fail(name + " lacks the DAMAGE or XTEST extension");
        m_damageBase = damage->first_event;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        readKeyboard();
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        m_protocols = atom("WM_PROTOCOLS");
        m_icon = atom("_NET_WM_ICON");
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::string& name() const { return m_name; }
    // How many times a window's icon has been sent to the server so far.
    int iconSends() const { return m_iconSends; }
    const Window* window(xcb_window_t id) const {
        auto it = m_windows.find(id);
        return it == m_windows.end() ? nullptr : &it->second;
    }

    // The next event, or nothing when the deadline passes first.
    std::optional<Event> next(Clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* raw = xcb_poll_for_event(m_c)) {
                std::optional<Event> event = translate(raw);
                free(raw);
                if (event) return event;
                continue;
            }
            if (xcb_connection_has_error(m_c)) Fail("lost display " + m_name);
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

    // Reads events until none has come for `quiet`, or `longest` has passed.
    void settle(Clock::duration quiet, Clock::duration longest = 3s) {
        const auto end = Clock::now() + longest;
        auto last = Clock::now();
        while (Clock::now() < end) {
            auto until = std::min(last + quiet, end);
            if (next(until)) {
                last = Clock::now();
            } else if (Clock::now() >= last + quiet) {
                return;
            }
        }
    }

    // True when the window's pixels are not all of one colour.
    bool drawn(xcb_window_t id) {
        const Window* w = window(id);
        if (!w) return false;
        auto cookie = xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0,
                                    static_cast<uint16_t>(w->place.width),
                                    static_cast<uint16_t>(w->place.height), 0xFFFFFFFFU);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> reply(
            xcb_get_image_reply(m_c, cookie, nullptr), &free);
        if (!reply) return false;
        const uint8_t* data = xcb_get_image_data(reply.get());
        const int length = xcb_get_image_data_length(reply.get());
        if (length < 8) return false;
        uint32_t first;
        std::memcpy(&first, data, 4);
        for (int i = 4; i + 4 <= length; i += 4) {
            uint32_t pixel;
            std::memcpy(&pixel, data + i, 4);
            if ((pixel & 0xFFFFFFU) != (first & 0xFFFFFFU)) return true;
        }
        return false;
    }

    void moveTo(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, x, y); }
    void button(bool press) { fake(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, 0, 0); }
    void key(char c) {
        auto it = m_keys.find(static_cast<unsigned char>(c));
        if (it == m_keys.end()) Fail(std::string("no key for '") + c + "' on " + m_name);
        if (it->second.shifted) fake(XCB_KEY_PRESS, m_shift, 0, 0);
        fake(XCB_KEY_PRESS, it->second.code, 0, 0);
        fake(XCB_KEY_RELEASE, it->second.code, 0, 0);
        if (it->second.shifted) fake(XCB_KEY_RELEASE, m_shift, 0, 0);
    }

    // Asks the window's owner to close it, as a window manager's close box does.
    void requestClose(xcb_window_t id) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = m_protocols;
        message.data.data32[0] = m_deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, id, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_c);
    }

private:
    struct Key {
        uint8_t code;
        bool shifted;
    };

    xcb_atom_t atom(const char* name) {
        auto cookie = xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_c, cookie, nullptr), &free);
        if (!reply) Fail(std::string("no atom ") + name);
        return reply->atom;
    }

    // Which key (and whether with Shift) types each printable ASCII character.
    void readKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const uint8_t low = setup->min_keycode;
        const auto count = static_cast<uint8_t>(setup->max_keycode - low + 1);
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> map(
            xcb_get_keyboard_mapping_reply(m_c, xcb_get_keyboard_mapping(m_c, low, count), nullptr),
            &free);
        if (!map) Fail("no keyboard mapping on " + m_name);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        const int per = map->keysyms_per_keycode;
        for (int k = 0; k < count; ++k) {
            const auto code = static_cast<uint8_t>(low + k);
            for (int column = 0; column < 2 && column < per; ++column) {
                const xcb_keysym_t sym = syms[k * per + column];
                if (sym >= 0x20 && sym < 0x7F && !m_keys.count(sym))
                    m_keys[sym] = Key{code, column == 1};
            }
            if (syms[k * per] == 0xFFE1) m_shift = code;  // Shift_L
        }
        if (m_shift == 0) Fail("no Shift key on " + m_name);
    }

    void fake(uint8_t type, uint8_t detail, int x, int y) {
        xcb_test_fake_input(m_c, type, detail, XCB_CURRENT_TIME,
                            type == XCB_MOTION_NOTIFY ? m_root : 0, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        xcb_flush(m_c);
    }

    Window* tracked(xcb_window_t id) {
        auto it = m_windows.find(id);
        return it == m_windows.end() ? nullptr : &it->second;
    }

    std::optional<Event> translate(const xcb_generic_event_t* raw) {
        const auto now = Clock::now();
        const uint8_t type = raw->response_type & 0x7F;
        if (type == m_damageBase + XCB_DAMAGE_NOTIFY) {
            const auto* e = reinterpret_cast<const xcb_damage_notify_event_t*>(raw);
            return Event{Kind::Damage, e->drawable, now};
        }
        switch (type) {
            case XCB_CREATE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(raw);
                if (e->parent != m_root) return std::nullopt;
                Window& w = m_windows[e->window];
                w.place = Rect{e->x, e->y, e->width, e->height};
                w.overrideRedirect = e->override_redirect != 0;
                w.created = now;
                // Every drawing into a top-level window is reported, from its first pixel on.
                xcb_damage_create(m_c, xcb_generate_id(m_c), e->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                const uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(m_c);
                return Event{Kind::Create, e->window, now};
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(raw);
                Window* w = tracked(e->window);
                if (w) w->place = Rect{e->x, e->y, e->width, e->height};
                return w ? std::optional(Event{Kind::Configure, e->window, now}) : std::nullopt;
            }
            case XCB_MAP_NOTIFY:
            case XCB_UNMAP_NOTIFY: {
                // Both events carry the window at the same place.
                const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
                Window* w = tracked(e->window);
                if (!w) return std::nullopt;
                w->mapped = type == XCB_MAP_NOTIFY;
                return Event{w->mapped ? Kind::Map : Kind::Unmap, e->window, now};
            }
            case XCB_DESTROY_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(raw);
                if (m_windows.erase(e->window) == 0) return std::nullopt;
                return Event{Kind::Destroy, e->window, now};
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
                if (e->atom == m_icon && e->state == XCB_PROPERTY_NEW_VALUE) ++m_iconSends;
                return std::nullopt;
            }
            case XCB_EXPOSE: {
                const auto* e = reinterpret_cast<const xcb_expose_event_t*>(raw);
                return Event{Kind::Expose, e->window, now};
            }
            default:
                return std::nullopt;  // errors for windows already gone, and the rest
        }
    }

    std::string m_name;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageBase = 0;
    std::map<xcb_keysym_t, Key> m_keys;
    uint8_t m_shift = 0;
    xcb_atom_t m_deleteWindow = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_icon = 0;
    int m_iconSends = 0;
    std::map<xcb_window_t, Window> m_windows;
};

// ---- A program under measurement ----

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// When a new top-level window of a program appeared and was first drawn, from a start time.
struct Appearance {
    xcb_window_t window = 0;
    double mapMs = -1;
    double exposeMs = -1;
    double damageMs = -1;  // the first pixels of any kind
    double drawnMs = -1;   // the first pixels that are not all one colour
};

class Subject {
public:
    Subject(std::string label, Display& display, std::vector<std::string> argv,
            const Places& places)
        : m_label(std::move(label)),
          m_display(display),
          m_argv(std::move(argv)),
          m_places(places) {}
    ~Subject() { stop(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    const std::string& label() const { return m_label; }
    Display& display() { return m_display; }
    pid_t pid() const { return m_pid; }

    // Starts the program and waits for its main window; `needDrawn` waits for real content.
    Appearance start(bool needDrawn) {
        const auto t0 = Clock::now();
        m_pid = fork();
        if (m_pid < 0) Fail("fork failed");
        if (m_pid == 0) {
            setenv("DISPLAY", m_display.name().c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            unsetenv("WAYLAND_DISPLAY");
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> args;
            for (std::string& a : m_argv) args.push_back(a.data());
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        Appearance main = awaitWindow(t0, needDrawn, 20s);
        m_main = main.window;
        return main;
    }

    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_display.settle(50ms);
    }

    long residentKb() const { return ResidentKb(m_pid); }

    // The root position of a control's centre in the given window.
    std::pair<int, int> centre(xcb_window_t window, const std::string& control) const {
        auto it = m_places.find(control);
        if (it == m_places.end()) Fail("no place for " + control);
        const Window* w = m_display.window(window);
        if (!w) Fail("window gone before clicking " + control);
        return {w->place.x + it->second.x + it->second.width / 2,
                w->place.y + it->second.y + it->second.height / 2};
    }

    // Presses the pointer on the control and settles; the release is the caller's, timed.
    void pressOn(xcb_window_t window, const std::string& control) {
        const auto [x, y] = centre(window, control);
        m_display.moveTo(x, y);
        m_display.settle(30ms);
        m_display.button(true);
        m_display.settle(30ms);
    }

    Clock::time_point release() {
        m_display.button(false);
        return Clock::now();
    }

    void click(xcb_window_t window, const std::string& control) {
        pressOn(window, control);
        release();
        m_display.settle(40ms);
    }

    void type(const std::string& text) {
        for (char c : text) m_display.key(c);
        m_display.settle(40ms);
    }

    xcb_window_t mainWindow() const { return m_main; }

    // Waits for a new top-level window (not a popup) to be mapped and drawn.
    Appearance awaitWindow(Clock::time_point t0, bool needDrawn, Clock::duration longest) {
        Appearance a;
        const auto deadline = Clock::now() + longest;
        while (auto event = m_display.next(deadline)) {
            const Window* w = m_display.window(event->window);
            if (a.window == 0) {
                if (event->kind == Kind::Map && w && !w->overrideRedirect && w->created >= t0) {
                    a.window = event->window;
                    a.mapMs = Ms(event->at - t0);
                }
                continue;
            }
            if (event->window != a.window) continue;
            if (event->kind == Kind::Expose && a.exposeMs < 0) a.exposeMs = Ms(event->at - t0);
            if (event->kind != Kind::Damage) continue;
            if (a.damageMs < 0) a.damageMs = Ms(event->at - t0);
            if (!needDrawn) return a;
            if (m_display.drawn(a.window)) {
                a.drawnMs = Ms(event->at - t0);
                return a;
            }
        }
        Fail(m_label + ": no window " + (a.window ? "drawn" : "mapped") + " within the time");
    }

    // The time from t0 to the first drawing in a window already mapped.
    double awaitDamage(xcb_window_t window, Clock::time_point t0, Clock::duration longest) {
        const auto deadline = Clock::now() + longest;
        while (auto event = m_display.next(deadline))
            if (event->kind == Kind::Damage && event->window == window) return Ms(event->at - t0);
        Fail(m_label + ": a window was not drawn within the time");
    }

    // Closes a window as its close box would and waits until it is gone.
    void close(xcb_window_t window) {
        m_display.requestClose(window);
        const auto deadline = Clock::now() + 5s;
        while (m_display.window(window)) {
            if (!m_display.next(deadline)) Fail(m_label + ": a window did not close");
        }
        m_display.settle(20ms);
    }

    // Opens a window with a click on the main window's control and waits until it is drawn;
    // `quick` clicks without waiting for the pointer's effects in between (nothing is timed).
    Appearance open(const std::string& control, bool needDrawn, bool quick = false) {
        if (quick) {
            const auto [x, y] = centre(m_main, control);
            m_display.moveTo(x, y);
            m_display.button(true);
        } else {
            pressOn(m_main, control);
        }
        const auto t0 = release();
        return awaitWindow(t0, needDrawn, 10s);
    }

    // After a click's release: the time to the last drawing in `window` before it falls quiet,
    // or, when the click opens a window (a message), the time to that window's first pixels.
    double answerTime(Clock::time_point t0, xcb_window_t window, bool& opened) {
        opened = false;
        const auto quiet = 120ms;
        auto last = t0;
        const auto end = t0 + 5s;
        double answer = -1;
        for (;;) {
            auto event = m_display.next(std::min(last + quiet, end));
            if (!event) break;
            const Window* w = m_display.window(event->window);
            if (event->kind == Kind::Map && w && !w->overrideRedirect && w->created >= t0) {
                const xcb_window_t box = event->window;
                const double ms = awaitDamage(box, t0, 5s);
                opened = true;
                m_display.settle(40ms);
                close(box);
                return ms;
            }
            if (event->kind == Kind::Damage && event->window == window) {
                answer = Ms(event->at - t0);
                last = event->at;
            }
        }
        return answer;
    }

private:
    std::string m_label;
    Display& m_display;
    std::vector<std::string> m_argv;
    const Places& m_places;
    pid_t m_pid = -1;
    xcb_window_t m_main = 0;
};

// ---- JSON out ----

std::string Numbers(const std::vector<double>& values) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    out << ']';
    return out.str();
}

std::string Quote(const std::string& text) {
    return '"' + text + '"';
}

// ---- Phases ----

struct Options {
    std::string places;
    std::string program;
    std::string reference;
    std::string displayA;
    std::string displayB;
    int runs = 15;
    std::vector<std::string> phases;
};

// The two programs alternate; every second round the other one goes first.
template <typename Each>
void Alternate(int runs, Subject& program, Subject& reference, Each each) {
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            each(program);
            each(reference);
        } else {
            each(reference);
            each(program);
        }
    }
}

std::string Startup(const Options& o, const Places& places, Display& display) {
    Subject program("program", display, {o.program}, places);
    Subject reference("reference", display, {o.reference}, places);
    struct Series {
        std::vector<double> map, expose, damage, drawn, rss;
    };
    std::map<std::string, Series> series;
    Alternate(o.runs, program, reference, [&](Subject& s) {
        const Appearance a = s.start(true);
        display.settle(100ms, 600ms);
        std::this_thread::sleep_for(300ms);  // what the program holds once idle
        Series& out = series[s.label()];
        out.map.push_back(a.mapMs);
        out.expose.push_back(a.exposeMs);
        out.damage.push_back(a.damageMs);
        out.drawn.push_back(a.drawnMs);
        out.rss.push_back(static_cast<double>(s.residentKb()));
        s.stop();
        std::this_thread::sleep_for(100ms);
    });
    std::ostringstream json;
    json << '{';
    bool first = true;
    for (const auto& [label, s] : series) {
        json << (first ? "" : ",") << Quote(label) << ":{\"map_ms\":" << Numbers(s.map)
             << ",\"expose_ms\":" << Numbers(s.expose) << ",\"damage_ms\":" << Numbers(s.damage)
             << ",\"drawn_ms\":" << Numbers(s.drawn) << ",\"rss_kb\":" << Numbers(s.rss) << '}';
        first = false;
    }
    json << '}';
    return json.str();
}

// Which option of the main window comes before the opening click, and which control opens.
struct Opening {
    const char* name;
    const char* option;  // empty: none
    const char* control;
};

const Opening kOpenings[] = {
    {"frm11", "frm01/opt01", "frm01/cdm01"},
    {"frm21", "frm01/opt02", "frm01/cdm01"},
    {"frm03", "", "frm01/cmd03"},
};

std::string OpeningPhase(Subject& program, Subject& reference, int runs) {
    std::ostringstream json;
    json << '{';
    bool first = true;
    for (const Opening& opening : kOpenings) {
        std::map<std::string, std::vector<double>> times;
        std::vector<double> drawnFirst;  // the program's window had content on its first pixels
        std::map<std::string, std::vector<double>> iconSends;  // per opening and closing
        for (Subject* s : {&program, &reference})
            if (*opening.option) s->click(s->mainWindow(), opening.option);
        Alternate(runs, program, reference, [&](Subject& s) {
            const int sendsBefore = s.display().iconSends();
            const Appearance a = s.open(opening.control, false);
            times[s.label()].push_back(a.damageMs);
            s.display().settle(40ms);
            if (&s == &program) drawnFirst.push_back(s.display().drawn(a.window) ? 1 : 0);
            s.close(a.window);
            iconSends[s.label()].push_back(s.display().iconSends() - sendsBefore);
        });
        json << (first ? "" : ",") << Quote(opening.name)
             << ":{\"program_ms\":" << Numbers(times["program"])
             << ",\"reference_ms\":" << Numbers(times["reference"])
             << ",\"program_drawn\":" << Numbers(drawnFirst)
             << ",\"program_icon_sends\":" << Numbers(iconSends["program"])
             << ",\"reference_icon_sends\":" << Numbers(iconSends["reference"]) << '}';
        first = false;
    }
    json << '}';
    return json.str();
}

// One case of a converter: the clicks and texts that set it up, as a user makes them.
// A step is "CONTROL" (a click) or "CONTROL=TEXT" (a click into the box, then the text typed).
struct Case {
    const char* name;
    std::vector<const char*> steps;
};

struct Converter {
    const char* window;
    const char* option;    // the main window's option that chooses it
    const char* execute;   // its 実行 button; the reference's idle button stands there
    const char* clear;     // its クリア button: every case starts from the window's reset
    const char* clearBox;  // a click into this box clears the panels before each run
    std::vector<Case> cases;
};

const Converter kConverters[] = {
    {"frm11",
     "opt01",
     "cmd11",
     "cmd12",
     "txt_dim11",
     {
         {"general", {"opt_dt11", "opt_tt11", "txt_dim11=1.23", "txt_tg12=0.02", "opt_tg12"}},
         {"symmetric", {"opt_dt11", "opt_tt12", "txt_dim11=1.23", "chk_syn11", "txt_syn11=0.02"}},
         {"plus_minus",
          {"opt_dt11", "opt_tt12", "txt_dim11=1.23", "txt_ts11=0.01", "txt_ts12=0.05"}},
         {"one_sided",
          {"opt_dt11", "opt_tt12", "txt_dim11=1.005", "chk_one11", "opt_one11", "txt_ts11=0.004"}},
         {"max", {"opt_dt11", "opt_tt13", "opt_mm11", "txt_dim11=1.23"}},
         {"min", {"opt_dt11", "opt_tt13", "opt_mm12", "txt_dim11=1.225"}},
         {"limits", {"opt_dt12", "txt_dim11=1.24", "txt_dim12=1.225"}},
         {"message", {"opt_dt11", "opt_tt11", "txt_dim11=1.2a", "txt_tg12=0.02", "opt_tg12"}},
     }},
    {"frm21",
     "opt02",
     "cmd21",
     "cmd22",
     "txt_dim21",
     {
         {"general", {"opt_dt21", "opt_tt21", "txt_dim21=7/8", "txt_tg21=1/64", "opt_tg21"}},
         {"symmetric", {"opt_dt21", "opt_tt22", "txt_dim21=7/8", "opt_ts21", "txt_ts23=1/32"}},
         {"plus_minus",
          {"opt_dt21", "opt_tt22", "txt_dim21=7/8", "opt_ts22", "txt_ts21=1/32", "txt_ts22=1/16"}},
         {"one_sided",
          {"opt_dt21", "opt_tt22", "txt_dim21=7/8", "opt_ts22", "chk_one21", "opt_one21",
           "txt_ts21=1/32"}},
         {"max", {"opt_dt21", "opt_tt23", "opt_mm21", "txt_dim21=7/8"}},
         {"min", {"opt_dt21", "opt_tt23", "opt_mm22", "txt_dim21=7/8"}},
         {"limits", {"opt_dt22", "txt_dim21=7/8", "txt_dim22=3/4"}},
         {"message", {"opt_dt21", "opt_tt21", "txt_dim21=7/x", "txt_tg21=1/64", "opt_tg21"}},
     }},
};

std::string AnswerPhase(Subject& program, Subject& reference, int runs) {
    std::ostringstream json;
    json << '{';
    bool firstWindow = true;
    for (const Converter& converter : kConverters) {
        const std::string prefix = std::string(converter.window) + "/";
        std::map<Subject*, xcb_window_t> windows;
        for (Subject* s : {&program, &reference}) {
            s->click(s->mainWindow(), std::string("frm01/") + converter.option);
            windows[s] = s->open("frm01/cdm01", false).window;
            s->display().settle(60ms);
        }
        json << (firstWindow ? "" : ",") << Quote(converter.window) << ":{";
        bool firstCase = true;
        for (const Case& c : converter.cases) {
            // The reference has none of these controls: its set-up is nothing.
            program.click(windows[&program], prefix + converter.clear);
            for (const char* step : c.steps) {
                const std::string text(step);
                const std::size_t equals = text.find('=');
                program.click(windows[&program], prefix + text.substr(0, equals));
                if (equals != std::string::npos) program.type(text.substr(equals + 1));
            }
            // Past the double-click time, so the first clearing click is a click of its own.
            program.display().settle(40ms);
            std::this_thread::sleep_for(450ms);
            std::map<std::string, std::vector<double>> times;
            std::vector<double> opened;
            Alternate(runs, program, reference, [&](Subject& s) {
                const xcb_window_t w = windows[&s];
                s.click(w, prefix + converter.clearBox);
                s.pressOn(w, prefix + converter.execute);
                const auto t0 = s.release();
                bool message = false;
                times[s.label()].push_back(s.answerTime(t0, w, message));
                if (&s == &program) opened.push_back(message ? 1 : 0);
            });
            json << (firstCase ? "" : ",") << Quote(c.name)
                 << ":{\"program_ms\":" << Numbers(times["program"])
                 << ",\"reference_ms\":" << Numbers(times["reference"])
                 << ",\"message\":" << Numbers(opened) << '}';
            firstCase = false;
        }
        json << '}';
        firstWindow = false;
        for (Subject* s : {&program, &reference}) s->close(windows[s]);
    }
    json << '}';
    return json.str();
}

// The program's resident memory after 10 openings and closings of each window, then after
// 200 more, then after another 200.
std::string MemoryPhase(Subject& program) {
    std::ostringstream json;
    json << '{';
    bool first = true;
    for (const Opening& opening : kOpenings) {
        if (*opening.option) program.click(program.mainWindow(), opening.option);
        auto openClose = [&](int times) {
            for (int i = 0; i < times; ++i) {
                const Appearance a = program.open(opening.control, false, true);
                program.close(a.window);
            }
            return program.residentKb();
        };
        const long before = openClose(10);
        const long after = openClose(200);
        const long later = openClose(200);
        json << (first ? "" : ",") << Quote(opening.name) << ":{\"before_kb\":" << before
             << ",\"after_kb\":" << after << ",\"later_kb\":" << later << ",\"openings\":200}";
        first = false;
    }
    json << '}';
    return json.str();
}

Options ParseOptions(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--places")
            o.places = value();
        else if (arg == "--program")
            o.program = value();
        else if (arg == "--reference")
            o.reference = value();
        else if (arg == "--display-a")
            o.displayA = value();
        else if (arg == "--display-b")
            o.displayB = value();
        else if (arg == "--runs")
            o.runs = std::stoi(value());
        else if (arg.rfind("--", 0) == 0)
            Fail("unknown option " + arg);
        else
            o.phases.push_back(arg);
    }
    if (o.places.empty() || o.program.empty() || o.reference.empty() || o.displayA.empty() ||
        o.displayB.empty() || o.phases.empty() || o.runs < 1)
        Fail(
            "usage: tolvane_xprobe --places FILE --program PATH --reference PATH "
            "--display-a :N --display-b :M [--runs N] PHASE...");
    return o;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const Options o = ParseOptions(argc, argv);
        const Places places = ReadPlaces(o.places);
        Display a(o.displayA);
        Display b(o.displayB);
        std::ostringstream json;
        json << '{';
        bool first = true;
        for (const std::string& phase : o.phases) {
            std::string result;
            if (phase == "startup") {
                result = Startup(o, places, a);
            } else if (phase == "opening" || phase == "answer") {
                Subject program("program", a, {o.program}, places);
                std::vector<std::string> referenceArgs{o.reference};
                if (phase == "answer") referenceArgs.emplace_back("--answer-button");
                Subject reference("reference", b, referenceArgs, places);
                program.start(true);
                reference.start(true);
                a.settle(200ms);
                b.settle(200ms);
                result = phase == "opening" ? OpeningPhase(program, reference, o.runs)
                                            : AnswerPhase(program, reference, o.runs);
            } else if (phase == "memory") {
                Subject program("program", a, {o.program}, places);
                program.start(true);
                a.settle(200ms);
                result = MemoryPhase(program);
            } else {
                Fail("unknown phase " + phase);
            }
            json << (first ? "" : ",") << Quote(phase) << ':' << result;
            first = false;
            std::fprintf(stderr, "xprobe: %s done\n", phase.c_str());
        }
        json << "}\n";
        std::fputs(json.str().c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xprobe: %s\n", e.what());
        return 1;
    }
}
