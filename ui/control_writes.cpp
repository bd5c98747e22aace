/*
 * Turns decisions about a converter window's state into an ordered list of control writes, and
 * touches no control itself. NamesOf first resolves the window's control table into a
 * ConverterControls, and the other functions work from those names. ReadInputs gathers what the
 * user entered through two callbacks; StateWrites, ClearPanelWrites and ShowPanelWrites append to
 * a caller's Writes and never empty it. The order of appending matters, as later writes to a
 * control build on earlier ones. A control that the window's table lacks has an empty name, which
 * some functions here skip.
 */
#include "ui/control_writes.h"

#include <algorithm>
#include <string>

namespace tolvane::design {

namespace {

// Text is the last parameter, so a write that carries only text, such as a caption, passes false
// for the flag.
void Add(Writes& out, Op op, std::string_view name, bool on = false, std::string text = {}) {
    out.push_back({op, name, on, std::move(text)});
}

// Each option turned off, then enabled or disabled.
template <std::size_t N>
void TurnOffThenEnable(const std::array<std::string_view, N>& options, bool enabled, Writes& out) {
    // Two passes, so every option is off before the first one is enabled or disabled: three
    // options give three Checked writes, then three Enabled writes.
    for (std::string_view option : options) Add(out, Op::Checked, option, false);
    for (std::string_view option : options) Add(out, Op::Enabled, option, enabled);
}

// The frame's own state is written before that of the options in it, which end up unchecked
// whether the group is being enabled or disabled.
template <std::size_t N>
void OptionGroup(std::string_view frame, const std::array<std::string_view, N>& options,
                 bool enabled, Writes& out) {
    Add(out, Op::FrameEnabled, frame, enabled);
    TurnOffThenEnable(options, enabled, out);
}

// Every state but Disabled takes input, and only Limits shows the second row. KeepSingle sets the
// caption and lets the first box take input, then returns early so that text already typed
// survives; the other states clear the first box.
void Dimension(const ConverterControls& c, DimensionState state, Writes& out) {
    const bool takesInput = state != DimensionState::Disabled;
    const bool limits = state == DimensionState::Limits;
    Add(out, Op::FrameEnabled, c.fra_in, takesInput);
    Add(out, Op::FrameEnabled, c.fra_dim, takesInput);
    // The first row serves both as the single dimension and as the upper limit, so its caption has
    // to follow the state each time.
    Add(out, Op::Caption, c.lbl_dim[0], false,
        std::string(limits ? kUpperCaption : kDimensionCaption));
    Add(out, Op::Enabled, c.lbl_dim[0], takesInput);
    if (state == DimensionState::KeepSingle) {
        Add(out, Op::TakesInput, c.txt_dim[0], true);  // its text, and the lower row, as they are
        return;
    }
    Add(out, Op::Visible, c.lbl_dim[1], limits);
    Add(out, Op::Clear, c.txt_dim[0], takesInput);
    if (limits) {
        Add(out, Op::Clear, c.txt_dim[1], true);
    } else {
        // The box is emptied as well as hidden, because ReadInputs reads both dimension boxes
        // whatever the state and would otherwise pick up a leftover lower limit.
        Add(out, Op::Empty, c.txt_dim[1]);
    }
    Add(out, Op::Visible, c.txt_dim[1], limits);
}

void GeneralTolerance(const ConverterControls& c, bool enabled, Writes& out) {
    OptionGroup(c.fra_tg, c.opt_tg, enabled, out);
    for (std::string_view box : c.txt_tg) Add(out, Op::Clear, box, enabled);
    // A slot may have no label in the window's table; its name is then empty and gets no write.
    for (std::string_view label : c.lbl_tg)
        if (!label.empty()) Add(out, Op::Enabled, label, enabled);
}

// SideChoice only opens the two side options, leaving the frame and the check box as they stand.
// The other two states start the group afresh, with the check box off.
void OneSided(const ConverterControls& c, OneSidedState state, Writes& out) {
    if (state == OneSidedState::SideChoice) {
        TurnOffThenEnable(c.opt_one, true, out);
        return;
    }
    const bool enabled = state == OneSidedState::Enabled;
    Add(out, Op::FrameEnabled, c.fra_one, enabled);
    Add(out, Op::Checked, c.chk_one, false);
    Add(out, Op::Enabled, c.chk_one, enabled);
    // Disabled even when the group itself is enabled: the sides become available only through a
    // later SideChoice.
    TurnOffThenEnable(c.opt_one, false, out);
}

// One side's box empty and white, the other's fixed at "0" and grey; the separate input is in
// use already.
void OneSide(const ConverterControls& c, bool plusSide, Writes& out) {
    // Index 0 is the plus side and 1 the minus side, as in ReadInputs. With plusSide true,
    // txt_ts[0] takes input and txt_ts[1] is fixed at "0".
    const std::string_view used = c.txt_ts[plusSide ? 0 : 1];
    const std::string_view fixed = c.txt_ts[plusSide ? 1 : 0];
    Add(out, Op::Clear, used, true);
    Add(out, Op::Enabled, fixed, false);
    Add(out, Op::Text, fixed, false, "0");
    Add(out, Op::Grey, fixed);
}

// The control of the table so named, as the table's own name.
std::string_view Named(const Window& window, std::string_view prefix, char digit, int position) {
    // Builds prefix, digit, position: "opt_dt" with digit '2' and position 1 gives "opt_dt21". A
    // zero digit or position is left out, and a position must stay below 10 to fit one character.
    std::string name(prefix);
    if (digit != 0) name += digit;
    if (position != 0) name += static_cast<char>('0' + position);
    const Control* found = Lookup(window, name);
    // The result must view the table's name, not the local string, which is gone on return. The
    // window's table therefore has to outlive every name taken from it.
    return found != nullptr ? found->name : std::string_view();
}

}  // namespace

// Looks up each control by its conventional name, with the digit telling apart the numbered sets.
// It does not fill in txt_syn, symmetricClickClears or the specified and symmetric handlers; those
// keep their defaults until the caller sets them.
ConverterControls NamesOf(const Window& window, char digit) {
    ConverterControls c;
    const auto plain = [&](std::string_view name) { return Named(window, name, 0, 0); };
    c.fra_in = plain("fra_in");
    c.fra_dim = plain("fra_dim");
    c.fra_tt = plain("fra_tt");
    c.fra_mm = plain("fra_mm");
    c.fra_tg = plain("fra_tg");
    c.fra_ts = plain("fra_ts");
    c.fra_one = plain("fra_one");
    // The memo is found by kind, not by name; with several memos the last in the table would win.
    for (const Control& control : window.controls)
        if (control.kind == Kind::Memo) c.memo = control.name;
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        c.opt_dt[at] = Named(window, "opt_dt", digit, i + 1);
        c.opt_mm[at] = Named(window, "opt_mm", digit, i + 1);
        c.lbl_dim[at] = Named(window, "lbl_dim", digit, i + 1);
        c.txt_dim[at] = Named(window, "txt_dim", digit, i + 1);
        c.lbl_ts[at] = Named(window, "lbl_ts", digit, i + 1);
        c.txt_ts[at] = Named(window, "txt_ts", digit, i + 1);
        c.opt_one[at] = Named(window, "opt_one", digit, i + 1);
        c.opt_ts[at] = Named(window, "opt_ts", digit, i + 1);
    }
    for (int i = 0; i < 3; ++i)
        c.opt_tt[static_cast<std::size_t>(i)] = Named(window, "opt_tt", digit, i + 1);
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        c.opt_tg[at] = Named(window, "opt_tg", digit, i + 1);
        c.txt_tg[at] = Named(window, "txt_tg", digit, i + 1);
        c.lbl_tg[at] = Named(window, "lbl_tg", digit, i + 1);
    }
    c.chk_one = Named(window, "chk_one", digit, 1);
    c.chk_syn = Named(window, "chk_syn", digit, 1);
    return c;
}

// Gives a caption without outer spaces and without one closing colon, full-width or ASCII, so
// "Upper : " becomes "Upper". Only a single colon goes: "A::" becomes "A:".
std::string RowName(std::string_view caption) {
    const auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    };
    caption = trim(caption);
    constexpr std::string_view kFullColon = "：";
    if (caption.ends_with(kFullColon)) {
        // The full-width colon takes several bytes, so its whole length is removed; cutting one
        // byte would leave broken text.
        caption.remove_suffix(kFullColon.size());
    } else if (caption.ends_with(':')) {
        caption.remove_suffix(1);
    }
    // Trimmed again, since removing the colon can expose spaces that stood before it.
    return std::string(trim(caption));
}

// Pairs each box with the label beside it: the dimension and side boxes first, then the rows of
// the converted panel and of the raw one. The general tolerance boxes and txt_syn are not among
// them; FixedNames names those.
std::vector<NamedBy> LabelledBoxes(const ConverterControls& c, const PanelDesign& converted,
                                   const PanelDesign& raw) {
    std::vector<NamedBy> named;
    for (std::size_t i = 0; i < 2; ++i) named.push_back({c.lbl_dim[i], c.txt_dim[i]});
    for (std::size_t i = 0; i < 2; ++i) named.push_back({c.lbl_ts[i], c.txt_ts[i]});
    for (const PanelDesign* panel : {&converted, &raw})
        for (const PanelRowNames& row : panel->rows) named.push_back({row.label, row.box});
    return named;
}

std::vector<std::pair<std::string_view, std::string>> FixedNames(const Window& window,
                                                                 const ConverterControls& c) {
    std::vector<std::pair<std::string_view, std::string>> names;
    const std::string_view first = Find(window, c.opt_tg[0]).caption;
    // Four identical captions cannot tell the slots apart, so options and boxes are then numbered
    // 1 to 4, giving nine names with the last one. Otherwise only the boxes are named, each after
    // its option's caption, giving five.
    const bool alike = std::all_of(c.opt_tg.begin(), c.opt_tg.end(), [&](std::string_view o) {
        return Find(window, o).caption == first;
    });
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = alike ? "一般公差 " + std::to_string(i + 1)
                                       : std::string(Find(window, c.opt_tg[i]).caption);
        if (alike) names.emplace_back(c.opt_tg[i], name);
        names.emplace_back(c.txt_tg[i], name);
    }
    names.emplace_back(c.txt_syn, "±公差");
    return names;
}

std::vector<Offer> OffersOf(const ConverterControls& c) {
    std::vector<Offer> offers{{c.opt_dt[0], Choice::StandardDimension},
                              {c.opt_dt[1], Choice::LimitDimensions},
                              {c.opt_tt[0], Choice::GeneralTolerance},
                              {c.opt_tt[1], Choice::SpecifiedTolerance},
                              {c.opt_tt[2], Choice::MaxMinType}};
    for (std::string_view option : c.opt_mm) offers.push_back({option, Choice::MaxOrMin});
    for (std::string_view slot : c.opt_tg) offers.push_back({slot, Choice::GeneralSlot});
    // A check box offers two choices, one for each state, where an option button offers just the
    // one for being chosen.
    offers.push_back({c.chk_one, Choice::OneSidedChecked, Choice::OneSidedUnchecked});
    offers.push_back({c.opt_one[0], Choice::PlusSide});
    offers.push_back({c.opt_one[1], Choice::MinusSide});
    // The ± choice of the window that has it.
    if (!c.chk_syn.empty())
        offers.push_back({c.chk_syn, Choice::SymmetricChecked, Choice::SymmetricUnchecked});
    // The two options come as a pair, so the first name decides for both.
    if (!c.opt_ts[0].empty()) {
        offers.push_back({c.opt_ts[0], Choice::SymmetricInput});
        offers.push_back({c.opt_ts[1], Choice::SeparateInput});
    }
    return offers;
}

std::vector<Watched> WatchedOf(const ConverterControls& c) {
    std::vector<Watched> watched;
    for (std::string_view box : c.txt_dim) watched.push_back({box, true});
    for (std::string_view box : c.txt_tg) watched.push_back({box, true});
    for (std::string_view box : c.txt_ts) watched.push_back({box, true});
    watched.push_back({c.txt_syn, c.symmetricClickClears});
    return watched;
}

ConverterInputs ReadInputs(const ConverterControls& c,
                           const std::function<bool(std::string_view)>& checked,
                           const std::function<std::string(std::string_view)>& text) {
    // A control the window lacks counts as off, and the callback is not asked about it. Texts have
    // no such guard, so the text callback must accept an empty name.
    const auto on = [&](std::string_view name) { return !name.empty() && checked(name); };
    ConverterInputs in;
    in.standardDimension = on(c.opt_dt[0]);
    in.limitDimensions = on(c.opt_dt[1]);
    in.generalTolerance = on(c.opt_tt[0]);
    in.specifiedTolerance = on(c.opt_tt[1]);
    in.maxMin = on(c.opt_tt[2]);
    in.max = on(c.opt_mm[0]);
    in.min = on(c.opt_mm[1]);
    in.dimension = text(c.txt_dim[0]);
    in.lowerDimension = text(c.txt_dim[1]);
    for (std::size_t i = 0; i < 4; ++i) {
        in.generalSlots[i] = on(c.opt_tg[i]);
        in.generalTexts[i] = text(c.txt_tg[i]);
    }
    in.symmetric = on(c.chk_syn);
    in.symmetricInput = on(c.opt_ts[0]);
    in.separateInput = on(c.opt_ts[1]);
    in.symmetricText = text(c.txt_syn);
    in.plusText = text(c.txt_ts[0]);
    in.minusText = text(c.txt_ts[1]);
    in.oneSided = on(c.chk_one);
    in.plusSideOnly = on(c.opt_one[0]);
    in.minusSideOnly = on(c.opt_one[1]);
    return in;
}

// Both sides get the same state here, unlike in OneSide, which opens one and fixes the other.
void SideBoxWrites(const ConverterControls& c, bool takeInput, Writes& out) {
    for (std::string_view label : c.lbl_ts) Add(out, Op::Enabled, label, takeInput);
    for (std::string_view box : c.txt_ts) Add(out, Op::Clear, box, takeInput);
}

// Each optional part that is unset adds no writes, so those controls stay as they are; false is a
// real value that disables a group.
void StateWrites(const ConverterControls& c, const ConverterStates& states, Writes& out) {
    if (states.dimensionTypeOff)
        for (std::string_view option : c.opt_dt) Add(out, Op::Checked, option, false);
    if (states.toleranceType) OptionGroup(c.fra_tt, c.opt_tt, *states.toleranceType, out);
    if (states.maxMin) OptionGroup(c.fra_mm, c.opt_mm, *states.maxMin, out);
    if (states.dimension) Dimension(c, *states.dimension, out);
    if (states.generalTolerance) GeneralTolerance(c, *states.generalTolerance, out);
    // An unset optional equals neither value, so it falls through both branches. The one-sided
    // states are the same for every window and handled here; the rest go to the window's own
    // specified handler, which must be set by then.
    if (states.specified == SpecifiedState::PlusOnly ||
        states.specified == SpecifiedState::MinusOnly) {
        OneSide(c, states.specified == SpecifiedState::PlusOnly, out);
    } else if (states.specified) {
        c.specified(c, *states.specified, out);
    }
    if (states.oneSided) OneSided(c, *states.oneSided, out);
    if (states.symmetric && c.symmetric != nullptr) c.symmetric(c, *states.symmetric, out);
    // Either way the memo gets its colour and its text back.
    if (states.memo) Add(out, Op::Memo, c.memo, *states.memo);
}

namespace {

void HideRow(const PanelDesign& panel, const PanelRowNames& row, Writes& out) {
    Add(out, Op::Visible, row.label, false);
    Add(out, Op::Empty, row.box);
    Add(out, Op::Enabled, row.box, false);
    if (panel.greyWhenHidden) Add(out, Op::Grey, row.box);
    Add(out, Op::Visible, row.box, false);
}

// A row number must exist in the panel's table. An unknown one is a mistake in the design data and
// ends the program, as there is no row to return.
const PanelRowNames& RowOf(const PanelDesign& panel, int number) {
    const auto found = std::find_if(panel.rows.begin(), panel.rows.end(),
                                    [number](const PanelRowNames& r) { return r.row == number; });
    if (found == panel.rows.end()) std::abort();
    return *found;
}

}  // namespace

void ClearPanelWrites(const PanelDesign& panel, Writes& out) {
    Add(out, Op::FrameEnabled, panel.frame, false);
    for (const auto& [number, caption] : panel.clearedCaptions)
        Add(out, Op::Caption, RowOf(panel, number).label, false, std::string(caption));
    if (!panel.separator.empty()) Add(out, Op::Visible, panel.separator, false);
    for (const PanelRowNames& row : panel.rows) HideRow(panel, row, out);
    // Must follow the loop above, since HideRow empties every box and would wipe this text. Row
    // number 0 means that the cleared panel keeps no text.
    if (panel.clearedText.first != 0)
        Add(out, Op::Text, RowOf(panel, panel.clearedText.first).box, false,
            std::string(panel.clearedText.second));
}

// The row appears with the caption and an empty, enabled, white box, then takes its text.
void ShowPanelWrites(const PanelDesign& panel, const PanelContent& content, Writes& out) {
    Add(out, Op::FrameEnabled, panel.frame, true);
    for (const PanelRowNames& row : panel.rows) {
        const bool shown = std::any_of(content.rows.begin(), content.rows.end(),
                                       [&row](const ShownRow& r) { return r.row == row.row; });
        // Rows absent from the new content are hidden first, so nothing of an earlier result stays
        // beside it.
        if (!shown) HideRow(panel, row, out);
    }
    if (!panel.separator.empty()) Add(out, Op::Visible, panel.separator, content.separator);
    for (const ShownRow& shown : content.rows) {
        const PanelRowNames& row = RowOf(panel, shown.row);
        Add(out, Op::Caption, row.label, false, std::string(shown.caption));
        Add(out, Op::Visible, row.label, true);
        Add(out, Op::Visible, row.box, true);
        Add(out, Op::Enabled, row.box, true);
        Add(out, Op::Empty, row.box);
        Add(out, Op::White, row.box);
        // An empty text needs no write, the box having just been emptied.
        if (!shown.text.empty()) Add(out, Op::Text, row.box, false, shown.text);
    }
}

}  // namespace tolvane::design
