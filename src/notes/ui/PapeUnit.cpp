// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/PapeUnit.h"

#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "notes/NoteText.h"
#include "notes/ui/NoteWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ModalLoop.h"
#include "widgets/Fonts.h"

#include <QDateEdit>
#include <QHideEvent>
#include <QValidator>

namespace {
// The boxes the user types into wear the tooltip colour.
void useTooltipColour(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    w->setPalette(p);
}

// The title takes at most 40 characters as the user sees them: an emoji, a
// flag or a family of emoji counts one, and none is ever cut in two. The
// box's own maximum length counts UTF-16 units and would split them.
class TitleLimit : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override {
        NoteText::limitCharacters(text, cursor, 40);
        return Acceptable;
    }
};

} // namespace

TPageForm::TPageForm(const Platform& platform, Notebook& notebook, QWidget* parent)
    : QDialog(parent), ImageList1(QSize(16, 16), {QStringLiteral("notes/save")}),
      m_platform(platform), m_notebook(notebook) {
    // The window's font and colours first, so that every control takes them.
    setUpNoteWindow(*this, Texts::noteEntryTitle());
    setupUi(this);
    setUpControls();
    connect(btnSave, &QPushButton::clicked, this,
            ErrorReport::guarded(m_platform.dialogs, this, &TPageForm::btnSaveClick));
}

void TPageForm::setUpControls() {
    const QFont labelFont = Fonts::face(QStringLiteral("細明體"), 13);
    const std::pair<QLabel*, QString> labels[] = {{Label1, Texts::noteTitleLabel()},
                                                  {Label2, Texts::noteDateLabel()},
                                                  {Label3, Texts::noteTimeLabel()},
                                                  {Label4, Texts::noteContentLabel()}};
    for (const auto& [label, text] : labels) {
        label->setText(text);
        label->setFont(labelFont);
    }
    edtTitle->setValidator(new TitleLimit(edtTitle));
    btnSave->setImages(&ImageList1);
    btnSave->setImageIndex(0);
    btnSave->setToolTip(Texts::noteEntrySaveHint());
    UpDown1->setAssociate(Edit1);
    UpDown2->setAssociate(Edit2);
    UpDown3->setAssociate(Edit3);
    const QList<QWidget*> boxes = {edtTitle, DateTimePicker1, Edit1, Edit2, Edit3, mmoContent};
    for (QWidget* box : boxes)
        useTooltipColour(box);
    // The flat title box draws its own border, and with it its background:
    // the tooltip colour goes into the same sheet.
    edtTitle->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #a0a0a0; background: %1; }")
            .arg(edtTitle->palette().color(QPalette::Base).name()));
}

QString TPageForm::content() const {
    // Raw text keeps every character as typed; only the paragraph and line
    // separators of the box become CR LF.
    QString text = mmoContent->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void TPageForm::setContent(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    mmoContent->setPlainText(lines);
}

void TPageForm::fill(const Notebook::Entry& entry) {
    edtTitle->setText(entry.title);
    DateTimePicker1->setDate(entry.date);
    setContent(entry.content);
    UpDown1->setPosition(entry.hour);
    UpDown2->setPosition(entry.minute);
    UpDown3->setPosition(entry.second);
}

Notebook::Entry TPageForm::entry() const {
    return {DateTimePicker1->date(), UpDown1->position(), UpDown2->position(),
            UpDown3->position(),     edtTitle->text(),    content()};
}

void TPageForm::editNew(QDate date) {
    fill(m_notebook.beginNew(date));
    m_platform.modal.run(*this);
}

void TPageForm::editCurrent() {
    const std::optional<Notebook::Entry> current = m_notebook.beginEdit();
    if (!current)
        return;
    fill(*current);
    m_platform.modal.run(*this);
}

void TPageForm::btnSaveClick() {
    const DateTimeValue now = DateTimeValue::fromQDateTime(m_platform.clock.now());
    if (const std::optional<QString> refusal = m_notebook.saveEntry(entry(), now)) {
        m_platform.dialogs.notice(*refusal);
        return;
    }
    accept();
}

void TPageForm::FormClose() {
    // Closed without a save, an edited note keeps its former values.
    m_notebook.endEntry();
}

void TPageForm::FormHide() {
    m_notebook.endEntry();
}

void TPageForm::done(int result) {
    // Every closing comes here, after a save or by the close box: the close
    // handler first, then the hide that follows.
    ErrorReport::run(m_platform.dialogs, [this] { FormClose(); });
    QDialog::done(result);
}

void TPageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening starts in the title, wherever the focus was left last.
    edtTitle->setFocus();
}

void TPageForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        ErrorReport::run(m_platform.dialogs, [this] { FormHide(); });
}
