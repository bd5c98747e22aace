// The browser page's entry points into the window model: each window's controls, the writes a
// choice, a clearing or an Execute makes, the message an Execute ends with, the help texts. The
// page passes names and texts in and reads JSON out; the rules are all here, in the code the Qt
// windows use, and the page's script only carries the writes out on its elements.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decimal/decimal_design.h"
#include "decimal/decimal_execute.h"
#include "decimal/decimal_states.h"
#include "fraction/fraction_design.h"
#include "fraction/fraction_execute.h"
#include "fraction/fraction_states.h"
#include "rules/messages.h"
#include "shell/shell_design.h"
#include "ui/control_writes.h"
#include "ui/converter_states.h"

using namespace tolvane;
using namespace tolvane::design;

namespace {

std::string& Json() {
    static std::string json;
    return json;
}

void Quote(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    constexpr std::string_view kHex = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(ch) >> 4];
                    out += kHex[static_cast<unsigned char>(ch) & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

constexpr std::string_view kKinds[] = {"frame",  "option", "check", "label", "input", "result",
                                       "button", "memo",   "text",  "image", "line",  "menu"};
constexpr std::string_view kOps[] = {"frameEnabled", "checked", "enabled", "visible",
                                     "caption",      "text",    "empty",   "clear",
                                     "takesInput",   "grey",    "white",   "memo"};
constexpr std::string_view kIcons[] = {"information", "warning"};

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::string_view (&names)[N], Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// A converter window: its tables and its Execute.
struct Converter {
    const Window& window;
    const ConverterControls& controls;
    const PanelDesign& converted;
    const PanelDesign& raw;
    ConverterStates (*table)(Choice);
    ConversionOutcome (*execute)(const ConverterInputs&, Arithmetic);
    std::string_view help;  // its help window
    bool decimal;
};

const Converter* ConverterNamed(std::string_view name) {
    static const Converter decimal{DecimalWindowDesign(),
                                   DecimalControls(),
                                   DecimalConvertedPanel(),
                                   DecimalRawPanel(),
                                   DecimalStatesAfter,
                                   ExecuteDecimal,
                                   "frm12",
                                   true};
    static const Converter fraction{FractionWindowDesign(),
                                    FractionControls(),
                                    FractionConvertedPanel(),
                                    FractionRawPanel(),
                                    FractionStatesAfter,
                                    ExecuteFraction,
                                    "frm22",
                                    false};
    if (name == decimal.window.name) return &decimal;
    if (name == fraction.window.name) return &fraction;
    return nullptr;
}

const Window* WindowNamed(std::string_view name) {
    if (const Converter* converter = ConverterNamed(name)) return &converter->window;
    for (const Window* window :
         {&MainWindowDesign(), &BasisHelpDesign(), &KindsHelpDesign(), &DecimalHelpDesign(),
          &FractionHelpDesign(), &VersionWindowDesign()})
        if (window->name == name) return window;
    return nullptr;
}

// [op, name, on, text] for each write.
void WritesJson(std::string& out, const Writes& writes) {
    out += '[';
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const Write& w = writes[i];
        if (i != 0) out += ',';
        out += '[';
        Quote(out, NameOf(kOps, w.op));
        out += ',';
        Quote(out, w.name);
        out += w.on ? ",true," : ",false,";
        Quote(out, w.text);
        // A caption renames the box its label names.
        if (w.op == Op::Caption) {
            out += ',';
            Quote(out, RowName(w.text));
        }
        out += ']';
    }
    out += ']';
}

void MessageJson(std::string& out, MessageId id) {
    const Message& message = MessageFor(id);
    out += "{\"message\":{\"title\":";
    Quote(out, message.title);
    out += ",\"text\":";
    Quote(out, DisplayText(message.text));
    out += ",\"icon\":";
    Quote(out, NameOf(kIcons, message.icon));
    out += "}}";
}

void Pair(std::string& out, std::string_view a, std::string_view b) {
    out += '[';
    Quote(out, a);
    out += ',';
    Quote(out, b);
    out += ']';
}

// What the controls of a converter do: the choices they offer (numbered as Choice), the boxes
// whose edits clear the panels, the labels that name boxes, the fixed names, the buttons.
void ConverterJson(std::string& out, const Converter& c) {
    out += ",\"offers\":[";
    bool first = true;
    for (const Offer& offer : OffersOf(c.controls)) {
        if (!first) out += ',';
        first = false;
        out += '[';
        Quote(out, offer.control);
        out += ',' + std::to_string(static_cast<int>(offer.choice));
        out += ',' + std::to_string(offer.unchecked ? static_cast<int>(*offer.unchecked) : -1);
        out += ']';
    }
    out += "],\"watched\":[";
    first = true;
    for (const Watched& watched : WatchedOf(c.controls)) {
        if (!first) out += ',';
        first = false;
        out += '[';
        Quote(out, watched.box);
        out += watched.clickClears ? ",true]" : ",false]";
    }
    out += "],\"labelled\":[";
    first = true;
    for (const NamedBy& named : LabelledBoxes(c.controls, c.converted, c.raw)) {
        if (!first) out += ',';
        first = false;
        out += '[';
        Quote(out, named.label);
        out += ',';
        Quote(out, named.box);
        out += ',';
        Quote(out, RowName(Find(c.window, named.label).caption));
        out += ']';
    }
    out += "],\"names\":[";
    first = true;
    for (const auto& [control, name] : FixedNames(c.window, c.controls)) {
        if (!first) out += ',';
        first = false;
        Pair(out, control, name);
    }
    out += "],\"centred\":[";
    first = true;
    for (const PanelDesign* panel : {&c.converted, &c.raw})
        for (const PanelRowNames& row : panel->rows)
            if (row.row == panel->methodRow) {
                if (!first) out += ',';
                first = false;
                Quote(out, row.box);
            }
    // The last four buttons: 実行, クリア, ヘルプ, 終了.
    out += "],\"actions\":[";
    std::vector<std::string_view> buttons;
    for (const Control& control : c.window.controls)
        if (control.kind == Kind::Button) buttons.push_back(control.name);
    const std::string_view kButtonActions[] = {"execute", "clear", "help", "exit"};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i != 0) out += ',';
        out += '[';
        Quote(out, buttons[buttons.size() - 4 + i]);
        out += ',';
        Quote(out, kButtonActions[i]);
        out += ',';
        Quote(out, i == 2 ? c.help : std::string_view());
        out += ']';
    }
    out += "],\"help\":";
    Quote(out, c.help);
    out += ",\"reset\":" + std::to_string(static_cast<int>(Choice::Reset));
}

const char* Give(std::string& json) {
    return json.c_str();
}

}  // namespace

extern "C" {

// The JSON the last call gave, and its size in bytes.
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_json_size() {
    return Json().size();
}

// The window so named: its name, caption, client size in twips and controls in Tab order, each
// [name, kind, parent, caption, left, top, width, height, background]; a help window's text; a
// converter's offers, watched boxes, labels and fixed names. "null" for another name.
EMSCRIPTEN_KEEPALIVE const char* tolvane_window(const char* name) {
    std::string& out = Json();
    out.clear();
    const Window* window = WindowNamed(name);
    if (window == nullptr) {
        out = "null";
        return Give(out);
    }
    out += "{\"name\":";
    Quote(out, window->name);
    out += ",\"caption\":";
    Quote(out, window->caption);
    out += ",\"width\":" + std::to_string(window->clientWidth);
    out += ",\"height\":" + std::to_string(window->clientHeight);
    out += ",\"controls\":[";
    for (std::size_t i = 0; i < window->controls.size(); ++i) {
        const Control& c = window->controls[i];
        if (i != 0) out += ',';
        out += '[';
        Quote(out, c.name);
        out += ',';
        Quote(out, NameOf(kKinds, c.kind));
        out += ',';
        Quote(out, c.parent);
        out += ',';
        Quote(out, c.caption);
        for (const int value : {c.left, c.top, c.width, c.height, c.background})
            out += ',' + std::to_string(value);
        out += ']';
    }
    out += ']';
    if (const std::string_view text = HelpTextOf(window->name); !text.empty()) {
        out += ",\"text\":";
        Quote(out, text);
    }
    if (const Converter* converter = ConverterNamed(window->name)) {
        ConverterJson(out, *converter);
    } else {
        out += ",\"actions\":[";
        bool first = true;
        for (const Action& action : ActionsOf(window->name)) {
            if (!first) out += ',';
            first = false;
            out += '[';
            Quote(out, action.control);
            out += ',';
            Quote(out, action.action);
            out += ',';
            Quote(out, action.window);
            out += ']';
        }
        out += ']';
    }
    out += '}';
    return Give(out);
}

// The writes of the choice (a Choice's number) in the converter so named: the groups' states,
// then both panels cleared.
EMSCRIPTEN_KEEPALIVE const char* tolvane_choose(const char* name, int choice) {
    std::string& out = Json();
    out.clear();
    const Converter* c = ConverterNamed(name);
    if (c == nullptr) {
        out = "[]";
        return Give(out);
    }
    Writes writes;
    StateWrites(c->controls, c->table(static_cast<Choice>(choice)), writes);
    ClearPanelWrites(c->converted, writes);
    ClearPanelWrites(c->raw, writes);
    WritesJson(out, writes);
    return Give(out);
}

// The writes that clear both panels: an edit of an input box.
EMSCRIPTEN_KEEPALIVE const char* tolvane_clear_panels(const char* name) {
    std::string& out = Json();
    out.clear();
    Writes writes;
    if (const Converter* c = ConverterNamed(name)) {
        ClearPanelWrites(c->converted, writes);
        ClearPanelWrites(c->raw, writes);
    }
    WritesJson(out, writes);
    return Give(out);
}

// The converter's Execute on what its controls hold, given as NUL-ended name and value pairs
// ("1" for an option or check box that is on): {"message": {title, text, icon}}, or
// {"writes": [...]} that show the result in both panels.
EMSCRIPTEN_KEEPALIVE const char* tolvane_execute(const char* name, const char* values,
                                                 std::size_t size) {
    std::string& out = Json();
    out.clear();
    const Converter* c = ConverterNamed(name);
    if (c == nullptr) {
        out = "null";
        return Give(out);
    }
    std::map<std::string, std::string, std::less<>> held;
    std::string_view rest(values, size);
    while (!rest.empty()) {
        const std::size_t keyEnd = std::min(rest.find('\0'), rest.size());
        const std::string_view key = rest.substr(0, keyEnd);
        rest.remove_prefix(std::min(keyEnd + 1, rest.size()));
        const std::size_t valueEnd = std::min(rest.find('\0'), rest.size());
        held.emplace(key, rest.substr(0, valueEnd));
        rest.remove_prefix(std::min(valueEnd + 1, rest.size()));
    }
    const auto value = [&held](std::string_view control) {
        const auto found = held.find(control);
        return found != held.end() ? found->second : std::string();
    };
    const ConverterInputs in = ReadInputs(
        c->controls, [&](std::string_view control) { return value(control) == "1"; }, value);
    const ConversionOutcome outcome = c->execute(in, Arithmetic::Single);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        MessageJson(out, *message);
        return Give(out);
    }
    const auto& result = std::get<ConversionResult>(outcome);
    Writes writes;
    if (c->decimal) {
        const DecimalLayout& layout = DecimalLayoutOf(result.form);
        ShowPanelWrites(c->converted, DecimalConverted(layout, &result), writes);
        ShowPanelWrites(c->raw, DecimalRaw(layout, &result), writes);
    } else {
        const FractionLayout& layout = FractionLayoutOf(result.form);
        ShowPanelWrites(c->converted, FractionConverted(layout, &result.converted, result.method),
                        writes);
        ShowPanelWrites(c->raw, FractionRaw(layout, &result.raw), writes);
    }
    out += "{\"writes\":";
    WritesJson(out, writes);
    out += '}';
    return Give(out);
}

// The main window's クリア: both kinds off.
EMSCRIPTEN_KEEPALIVE const char* tolvane_main_clear() {
    std::string& out = Json();
    out.clear();
    WritesJson(out, MainClearWrites());
    return Give(out);
}

// The main window's 実行 with the kinds chosen: {"open": window} or {"message": ...}.
EMSCRIPTEN_KEEPALIVE const char* tolvane_main_execute(int decimal, int fraction) {
    std::string& out = Json();
    out.clear();
    const auto outcome = MainExecute(decimal != 0, fraction != 0);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        MessageJson(out, *message);
    } else {
        out += "{\"open\":";
        Quote(out, std::get<std::string_view>(outcome));
        out += '}';
    }
    return Give(out);
}

}  // extern "C"
