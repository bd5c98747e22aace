#pragma once
// What a converter window does to its controls after an event, as data: a list of writes, each
// one property of one named control, in the order the window makes them. The Qt windows carry
// them out on their widgets and the browser page on its elements, so both front ends follow the
// same rules: the groups' states of a choice, and what clearing a panel or showing a result in
// it changes. No Qt here.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/converter_inputs.h"
#include "ui/converter_states.h"
#include "ui/window_design.h"

namespace tolvane::design {

enum class Op {
    FrameEnabled,  // a frame enabled or disabled with everything in it
    Checked,       // an option or check box on or off; no handler runs
    Enabled,
    Visible,
    Caption,     // a label's caption (the box it names is renamed with it)
    Text,        // a box's text
    Empty,       // a box emptied
    Clear,       // a box emptied, then enabled and white (on) or disabled and grey
    TakesInput,  // a box enabled and white (on) or disabled and grey, its text kept
    Grey,        // a box's background grey, its state kept
    White,
    Memo,  // the memo with its colour and caption, shown (on) or hidden
};

struct Write {
    Op op;
    std::string_view name;  // the control's name, from the window's table
    bool on = false;
    std::string text{};
};
using Writes = std::vector<Write>;

// A converter window's names of the controls the writes touch, and what differs between the
// converters: how the specified-tolerance group and the "±" group are set.
struct ConverterControls {
    std::string_view fra_in, fra_dim, fra_tt, fra_mm, fra_tg, fra_ts, fra_one, memo;
    std::array<std::string_view, 2> opt_dt, opt_mm, lbl_dim, txt_dim, lbl_ts, txt_ts, opt_one,
        opt_ts;
    std::array<std::string_view, 3> opt_tt;
    std::array<std::string_view, 4> opt_tg, txt_tg, lbl_tg;  // lbl_tg empty where none
    std::string_view chk_one, chk_syn, txt_syn;              // chk_syn: the decimal window's
    bool symmetricClickClears = true;  // a click into the ± box clears the panels too
    void (*specified)(const ConverterControls&, SpecifiedState, Writes&) = nullptr;
    void (*symmetric)(const ConverterControls&, SymmetricState, Writes&) = nullptr;
};

// The names of the window's table, with the window's digit ('1' gives opt_dt11); the names
// the window lacks stay empty.
ConverterControls NamesOf(const Window& window, char digit);

// A control that offers a choice: an option turned on by the user, or a check box, which offers
// one choice when checked and another when unchecked.
struct Offer {
    std::string_view control;
    Choice choice;
    std::optional<Choice> unchecked = std::nullopt;
};
std::vector<Offer> OffersOf(const ConverterControls& c);

// An input box: every change of its text clears both panels, and so does a click into it when
// clickClears.
struct Watched {
    std::string_view box;
    bool clickClears;
};
std::vector<Watched> WatchedOf(const ConverterControls& c);

// The names assistive technology gives the boxes: a box named by its label (the label's caption
// without its closing "：", "寸法値 ：" naming it "寸法値"), and the names fixed once: a
// slot's caption names its value, and where every slot has the same caption its place in the
// title block does ("一般公差 1"), for the option as for its box; the ± box is "±公差".
std::string RowName(std::string_view caption);
struct NamedBy {
    std::string_view label;
    std::string_view box;
};
std::vector<NamedBy> LabelledBoxes(const ConverterControls& c, const PanelDesign& converted,
                                   const PanelDesign& raw);
std::vector<std::pair<std::string_view, std::string>> FixedNames(const Window& window,
                                                                 const ConverterControls& c);

// What the window's Execute reads: every choice and box text, by the controls' names.
ConverterInputs ReadInputs(const ConverterControls& c,
                           const std::function<bool(std::string_view)>& checked,
                           const std::function<std::string(std::string_view)>& text);

// The writes that put the groups in the states a choice gives, in a fixed order: no two groups
// set the same control.
void StateWrites(const ConverterControls& c, const ConverterStates& states, Writes& out);

// The "+公差" and "-公差" rows take input, or are empty and grey.
void SideBoxWrites(const ConverterControls& c, bool takeInput, Writes& out);

// A panel cleared: its frame disabled, every row hidden with an empty box, and what clearing
// gives back. Shown: the frame enabled, the content's rows shown with their captions and texts,
// every other row hidden and emptied.
void ClearPanelWrites(const PanelDesign& panel, Writes& out);
void ShowPanelWrites(const PanelDesign& panel, const PanelContent& content, Writes& out);

}  // namespace tolvane::design
