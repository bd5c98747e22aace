#include "ui/converter_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "ui/message_box.h"

namespace tolvane::ui {

const PanelRow& ResultPanel::row(int row) const {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [row](const auto& entry) { return entry.first == row; });
    if (found == m_rows.end()) qFatal("no row %d in %s", row, qPrintable(frame->objectName()));
    return found->second;
}

void ResultPanel::clear() {
    frame->setFrameEnabled(false);
    for (const auto& [number, caption] : clearedCaptions) SetCaption(row(number).label, caption);
    if (separator != nullptr) separator->setVisible(false);
    for (const auto& entry : m_rows) HidePanelRow(entry.second, greyWhenHidden);
    if (clearedText.first != 0) row(clearedText.first).box->setText(clearedText.second);
}

PanelContent ContentOf(const std::vector<MeaningRow>& rows, const FieldTexts* texts) {
    PanelContent content;
    for (const MeaningRow& row : rows)
        content.rows.push_back(
            {row.row, row.caption,
             texts != nullptr ? QString::fromStdString(At(*texts, row.field)) : QString()});
    return content;
}

void ResultPanel::show(const PanelContent& content) {
    frame->setFrameEnabled(true);
    for (const auto& [number, controls] : m_rows) {
        const bool shown = std::any_of(content.rows.begin(), content.rows.end(),
                                       [number](const ShownRow& r) { return r.row == number; });
        if (!shown) HidePanelRow(controls, greyWhenHidden);
    }
    if (separator != nullptr) separator->setVisible(content.separator);
    for (const ShownRow& shown : content.rows) {
        const PanelRow& controls = row(shown.row);
        ShowPanelRow(controls, shown.caption);
        if (!shown.text.isEmpty()) controls.box->setText(shown.text);
    }
}

ConverterWindow::ConverterWindow(QWidget* owner, const char* name, const QString& caption,
                                 int clientWidth, int clientHeight, StateTable table,
                                 ExecuteFunction run, std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, name, caption, clientWidth, clientHeight, true),
      m_table(table),
      m_execute(run),
      m_openHelp(std::move(openHelp)) {}

namespace {

QByteArray Named(const char* prefix, char digit, int position) {
    return QByteArray(prefix) + digit + QByteArray::number(position);
}

}  // namespace

void ConverterWindow::buildInputs(const InputPlaces& places) {
    m_digit = places.digit;
    buildChoices(places.maxMinCaption);
    fra_in = MakeFrame(this, "fra_in", places.inputCaption, 2280, 240, 5295, places.inputHeight);
    buildDimension(places.dimension);
    buildSlots(places.slotCaptions, places.slotPlaces);
}

void ConverterWindow::buildChoices(const QString& maxMinCaption) {
    const char digit = m_digit;
    fra_dt = MakeFrame(this, "fra_dt", QStringLiteral(" 寸法タイプ "), 240, 240, 1815, 1215);
    const std::array<QString, 2> types{QStringLiteral("標準寸法"), QStringLiteral("上下限界寸法")};
    for (int i = 0; i < 2; ++i)
        opt_dt[static_cast<std::size_t>(i)] =
            MakeOption(fra_dt, Named("opt_dt", digit, i + 1).constData(),
                       types[static_cast<std::size_t>(i)], 240, 360 + 360 * i, 1455);

    fra_tt = MakeFrame(this, "fra_tt", QStringLiteral(" 公差タイプ "), 240, 1680, 1815, 1455);
    const std::array<QString, 3> tolerances{QStringLiteral("一般公差"), QStringLiteral("指定公差"),
                                            maxMinCaption};
    for (int i = 0; i < 3; ++i)
        opt_tt[static_cast<std::size_t>(i)] =
            MakeOption(fra_tt, Named("opt_tt", digit, i + 1).constData(),
                       tolerances[static_cast<std::size_t>(i)], 240, 360 + 360 * i, 1215);

    fra_mm = MakeFrame(this, "fra_mm", QStringLiteral(" MAX or MIN "), 240, 3360, 1815, 1215);
    const std::array<QString, 2> limits{QStringLiteral("MAX"), QStringLiteral("MIN")};
    for (int i = 0; i < 2; ++i)
        opt_mm[static_cast<std::size_t>(i)] =
            MakeOption(fra_mm, Named("opt_mm", digit, i + 1).constData(),
                       limits[static_cast<std::size_t>(i)], 240, 360 + 360 * i, 855);
}

void ConverterWindow::buildDimension(const DimensionPlaces& places) {
    const char digit = m_digit;
    fra_dim =
        MakeFrame(fra_in, "fra_dim", QStringLiteral(" 寸法 "), 240, 360, 4815, places.frameHeight);
    const std::array<QString, 2> captions{QStringLiteral("寸法値 ："), QStringLiteral("下限値 ：")};
    for (std::size_t i = 0; i < 2; ++i) {
        const int top = 360 + 480 * static_cast<int>(i);
        const int position = static_cast<int>(i) + 1;
        lbl_dim[i] = MakeLabel(fra_dim, Named("lbl_dim", digit, position).constData(), captions[i],
                               places.labelLeft, top, places.labelWidth);
        txt_dim[i] = MakeInputBox(fra_dim, Named("txt_dim", digit, position).constData(),
                                  places.boxLeft, top, places.boxWidth);
    }
    for (std::size_t i = 0; i < 2; ++i) NameBoxAfter(lbl_dim[i], txt_dim[i]);
}

// A slot's caption names its value for assistive technology; where every slot has the same
// caption, its place in the title block does, for the option as for its box.
void ConverterWindow::buildSlots(const std::array<QString, 4>& captions, const SlotPlaces& places) {
    const char digit = m_digit;
    fra_tg = MakeFrame(fra_in, "fra_tg", QStringLiteral(" 一般公差 "), 240, places.frameTop,
                       places.frameWidth, places.frameHeight);
    const bool alike = std::all_of(captions.begin(), captions.end(),
                                   [&](const QString& c) { return c == captions[0]; });
    for (std::size_t i = 0; i < 4; ++i) {
        const int position = static_cast<int>(i) + 1;
        const int top = 480 + places.rowSpacing * static_cast<int>(i);
        opt_tg[i] = MakeOption(fra_tg, Named("opt_tg", digit, position).constData(), captions[i],
                               places.optionLeft, top, places.optionWidth);
        if (places.labelLeft != 0)
            lbl_tg.push_back(MakeLabel(fra_tg, Named("lbl_tg", digit, position).constData(),
                                       QStringLiteral("±"), places.labelLeft, top, 255));
        txt_tg[i] = MakeInputBox(fra_tg, Named("txt_tg", digit, position).constData(),
                                 places.boxLeft, top, places.boxWidth);
        const QString name = alike ? QStringLiteral("一般公差 %1").arg(position) : captions[i];
        if (alike) opt_tg[i]->setAccessibleName(name);
        txt_tg[i]->setAccessibleName(name);
    }
}

void ConverterWindow::buildSideBoxes(int top, int labelWidth, int boxWidth) {
    const char digit = m_digit;
    const std::array<QString, 2> captions{QStringLiteral("+公差"), QStringLiteral("-公差")};
    for (std::size_t i = 0; i < 2; ++i) {
        const int position = static_cast<int>(i) + 1;
        const int rowTop = top + 360 * static_cast<int>(i);
        lbl_ts[i] = MakeLabel(fra_ts, Named("lbl_ts", digit, position).constData(), captions[i],
                              240, rowTop, labelWidth);
        txt_ts[i] = MakeInputBox(fra_ts, Named("txt_ts", digit, position).constData(), 840, rowTop,
                                 boxWidth);
    }
    for (std::size_t i = 0; i < 2; ++i) NameBoxAfter(lbl_ts[i], txt_ts[i]);
}

void ConverterWindow::buildOneSided(Frame* parent, int left, int top, int width, int sideHeight) {
    const char digit = m_digit;
    fra_one = MakeFrame(parent, "fra_one", QStringLiteral(" 片側指定 "), left, top, width, 1215);
    chk_one = MakeCheck(fra_one, Named("chk_one", digit, 1).constData(), QStringLiteral("利用する"),
                        240, 240, 1215);
    const std::array<QString, 2> sides{QStringLiteral("+側のみ"), QStringLiteral("-側のみ")};
    for (std::size_t i = 0; i < 2; ++i)
        opt_one[i] =
            MakeOption(fra_one, Named("opt_one", digit, static_cast<int>(i) + 1).constData(),
                       sides[i], 600, 600 + 240 * static_cast<int>(i), 1095, sideHeight);
}

void ConverterWindow::buildMemo(const char* name, const QString& text, const QColor& colour,
                                int left, int top) {
    m_memoText = text;
    m_memoColour = colour;
    lbl_memo = MakeMemo(this, name, text, colour, left, top, 4335);
}

void ConverterWindow::buildMethodRow(int row, const char* labelName, const char* boxName,
                                     const QString& caption, int top, int labelWidth,
                                     int labelHeight, int boxWidth) {
    PanelRow method;
    method.label =
        MakeLabel(m_converted.frame, labelName, caption, 120, top, labelWidth, labelHeight);
    method.box = MakeResultBox(m_converted.frame, boxName, 120, top + 240, boxWidth);
    method.box->setAlignment(Qt::AlignCenter);
    NameBoxAfter(method.label, method.box);
    m_converted.addRow(row, method);
}

void ConverterWindow::buildButtons(const ButtonNames& names) {
    const std::array<std::pair<const char*, QString>, 4> buttons{{
        {names.execute, QStringLiteral("実行")},
        {names.clear, QStringLiteral("クリア")},
        {names.help, QStringLiteral("ヘルプ")},
        {names.exit, QStringLiteral("終了")},
    }};
    std::array<QPushButton*, 4> made{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        made[i] = MakeButton(this, buttons[i].first, buttons[i].second,
                             names.left + 1080 * static_cast<int>(i), names.top, 975, 495);
    connect(made[0], &QPushButton::clicked, this, &ConverterWindow::execute);
    connect(made[1], &QPushButton::clicked, this, &ConverterWindow::ResetWindow);
    connect(made[2], &QPushButton::clicked, this, &ConverterWindow::help);
    connect(made[3], &QPushButton::clicked, this, &ConverterWindow::exitWindow);
}

void ConverterWindow::open() {
    offer(opt_dt[0], Choice::StandardDimension);
    offer(opt_dt[1], Choice::LimitDimensions);
    offer(opt_tt[0], Choice::GeneralTolerance);
    offer(opt_tt[1], Choice::SpecifiedTolerance);
    offer(opt_tt[2], Choice::MaxMinType);
    for (OptionButton* option : opt_mm) offer(option, Choice::MaxOrMin);
    for (OptionButton* slot : opt_tg) offer(slot, Choice::GeneralSlot);
    offer(chk_one, Choice::OneSidedChecked, Choice::OneSidedUnchecked);
    offer(opt_one[0], Choice::PlusSide);
    offer(opt_one[1], Choice::MinusSide);
    for (InputBox* box : txt_dim) watchInput(box, true);
    for (InputBox* box : txt_tg) watchInput(box, true);
    for (InputBox* box : txt_ts) watchInput(box, true);
    ResetWindow();
}

void ConverterWindow::watchInput(InputBox* box, bool clickClears) {
    connect(box, &QLineEdit::textChanged, this, &ConverterWindow::inputEdited);
    if (clickClears) connect(box, &InputBox::mouseClicked, this, &ConverterWindow::clearPanels);
}

// Handlers run for the user's own actions only: turnedOn and clicked are never raised by a
// value that the window sets.
void ConverterWindow::offer(OptionButton* option, Choice choice) {
    connect(option, &OptionButton::turnedOn, this, [this, choice] { choose(choice); });
}

void ConverterWindow::offer(QCheckBox* check, Choice checked, Choice unchecked) {
    connect(check, &QCheckBox::clicked, this,
            [this, checked, unchecked](bool on) { choose(on ? checked : unchecked); });
}

void ConverterWindow::ResetWindow() {
    choose(Choice::Reset);
}

void ConverterWindow::choose(Choice choice) {
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> used = focus != nullptr && isAncestorOf(focus) ? focus : nullptr;
    m_settingControls = true;
    apply(m_table(choice));
    m_settingControls = false;
    m_converted.clear();
    m_raw.clear();
    keepFocus(used);
}

// The groups in a fixed order; no two of them set the same control.
void ConverterWindow::apply(const ConverterStates& states) {
    if (states.dimensionTypeOff)
        for (OptionButton* option : opt_dt) option->setChecked(false);
    if (states.toleranceType)
        SetOptionGroup(fra_tt, {opt_tt[0], opt_tt[1], opt_tt[2]}, *states.toleranceType);
    if (states.maxMin) SetOptionGroup(fra_mm, {opt_mm[0], opt_mm[1]}, *states.maxMin);
    if (states.dimension) setDimension(*states.dimension);
    if (states.generalTolerance) setGeneralTolerance(*states.generalTolerance);
    if (states.specified == SpecifiedState::PlusOnly ||
        states.specified == SpecifiedState::MinusOnly) {
        useOneSide(states.specified == SpecifiedState::PlusOnly);
    } else if (states.specified) {
        setSpecified(*states.specified);
    }
    if (states.oneSided) setOneSided(*states.oneSided);
    if (states.symmetric) setSymmetric(*states.symmetric);
    if (states.memo) setMemo(*states.memo);
}

void ConverterWindow::setDimension(DimensionState state) {
    const bool takesInput = state != DimensionState::Disabled;
    const bool limits = state == DimensionState::Limits;
    fra_in->setFrameEnabled(takesInput);
    fra_dim->setFrameEnabled(takesInput);
    SetCaption(lbl_dim[0], limits ? QStringLiteral("上限値 ：") : QStringLiteral("寸法値 ："));
    lbl_dim[0]->setEnabled(takesInput);
    if (state == DimensionState::KeepSingle) {
        txt_dim[0]->setTakesInput(true);  // its text, and the lower row, as they are
        return;
    }
    lbl_dim[1]->setVisible(limits);
    ClearBox(txt_dim[0], takesInput);
    if (limits) {
        ClearBox(txt_dim[1], true);
    } else {
        EmptyBox(txt_dim[1]);
    }
    txt_dim[1]->setVisible(limits);
}

void ConverterWindow::setGeneralTolerance(bool enabled) {
    SetOptionGroup(fra_tg, {opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, enabled);
    for (InputBox* box : txt_tg) ClearBox(box, enabled);
    for (QLabel* label : lbl_tg) label->setEnabled(enabled);
}

void ConverterWindow::setOneSided(OneSidedState state) {
    if (state == OneSidedState::SideChoice) {
        TurnOffThenEnable({opt_one[0], opt_one[1]}, true);
        return;
    }
    const bool enabled = state == OneSidedState::Enabled;
    fra_one->setFrameEnabled(enabled);
    chk_one->setChecked(false);
    chk_one->setEnabled(enabled);
    TurnOffThenEnable({opt_one[0], opt_one[1]}, false);
}

void ConverterWindow::setSideBoxes(bool takeInput) {
    for (QLabel* label : lbl_ts) label->setEnabled(takeInput);
    for (InputBox* box : txt_ts) ClearBox(box, takeInput);
}

// One side's box empty and white, the other's fixed at "0" and grey; the separate input is in
// use already.
void ConverterWindow::useOneSide(bool plusSide) {
    InputBox* used = txt_ts[plusSide ? 0 : 1];
    InputBox* fixed = txt_ts[plusSide ? 1 : 0];
    ClearBox(used, true);
    fixed->setEnabled(false);
    fixed->setText(QStringLiteral("0"));
    fixed->setGrey();
}

// Either way the memo gets its colour and its text back.
void ConverterWindow::setMemo(bool shown) {
    SetBackground(lbl_memo, m_memoColour);
    lbl_memo->setText(m_memoText);
    lbl_memo->setEnabled(true);
    lbl_memo->setVisible(shown);
}

namespace {

bool TakesFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && Frame::IsOperable(w) &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

// A frame disabled and enabled again around the control that had the focus takes the focus
// away, and Tab would start again at the window's first control: the focus goes back to that
// control, or, when it takes no input now, to the next one in the Tab order that does.
void ConverterWindow::keepFocus(QWidget* used) {
    if (used == nullptr || QApplication::focusWidget() == used) return;
    if (TakesFocus(used)) {
        used->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = used->nextInFocusChain(); next != used; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && TakesFocus(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ConverterWindow::inputEdited() {
    if (!m_settingControls) clearPanels();
}

// Panels whose frames are disabled are cleared already: typing into a box costs no work on them.
void ConverterWindow::clearPanels() {
    if (!m_converted.frame->isFrameEnabled() && !m_raw.frame->isFrameEnabled()) return;
    m_converted.clear();
    m_raw.clear();
}

void ConverterWindow::writeResult(const PanelContent& converted, const PanelContent& raw) {
    const ShowTogether together({m_converted.frame, m_raw.frame});
    m_converted.show(converted);
    m_raw.show(raw);
}

void ConverterWindow::help() {
    if (m_openHelp) m_openHelp(this);
}

// Unloads the window as its close box does: the modal loop ends and the opener goes on.
void ConverterWindow::exitWindow() {
    close();
}

ConverterInputs ConverterWindow::readInputs() const {
    const auto text = [](const InputBox* box) { return box->text().toStdString(); };
    const auto checked = [](const auto* control) {
        return control != nullptr && control->isChecked();
    };
    ConverterInputs in;
    in.standardDimension = opt_dt[0]->isChecked();
    in.limitDimensions = opt_dt[1]->isChecked();
    in.generalTolerance = opt_tt[0]->isChecked();
    in.specifiedTolerance = opt_tt[1]->isChecked();
    in.maxMin = opt_tt[2]->isChecked();
    in.max = opt_mm[0]->isChecked();
    in.min = opt_mm[1]->isChecked();
    in.dimension = text(txt_dim[0]);
    in.lowerDimension = text(txt_dim[1]);
    for (std::size_t i = 0; i < 4; ++i) {
        in.generalSlots[i] = opt_tg[i]->isChecked();
        in.generalTexts[i] = text(txt_tg[i]);
    }
    // The ± choice of the window that has it.
    in.symmetric = checked(chk_syn);
    in.symmetricInput = checked(opt_ts[0]);
    in.separateInput = checked(opt_ts[1]);
    in.symmetricText = text(txt_syn);
    in.plusText = text(txt_ts[0]);
    in.minusText = text(txt_ts[1]);
    in.oneSided = chk_one->isChecked();
    in.plusSideOnly = opt_one[0]->isChecked();
    in.minusSideOnly = opt_one[1]->isChecked();
    return in;
}

// Every check of an Execute runs before the first write to a panel: after a message both panels
// are as they were.
void ConverterWindow::execute() {
    const ConversionOutcome outcome = m_execute(readInputs(), Arithmetic::Single);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
        return;
    }
    showResult(std::get<ConversionResult>(outcome));
}

void SetOptionGroup(Frame* frame, std::initializer_list<OptionButton*> options, bool enabled) {
    frame->setFrameEnabled(enabled);
    TurnOffThenEnable(options, enabled);
}

}  // namespace tolvane::ui
