#include "notes/ui/PapeUnit.h"

#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "notes/NoteText.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/NoteWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "widgets/Fonts.h"
#include "widgets/ImgBtn.h"
#include "widgets/TimeRow.h"
#include "widgets/UpDown.h"

#include <QDateEdit>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <tuple>

namespace {
// Blank: nothing left once every character of code 0x20 or below is taken
// from both ends.
bool isBlank(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0x20; });
}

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

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(Fonts::face(QStringLiteral("細明體"), 13));
    return l;
}

} // namespace

TPageForm::TPageForm(const Platform& platform, TNoteForm& noteForm, QWidget* parent)
    : QDialog(parent), ImageList1(QSize(16, 16), {QStringLiteral(":/icons/notes/save.svg")}),
      m_platform(platform), m_noteForm(noteForm) {
    setUpNoteWindow(*this, QStringLiteral("PageForm"), Texts::PageCaption, QSize(341, 288));
    buildControls();
    connect(btnSave, &QPushButton::clicked, this,
            ErrorReport::guarded(m_platform.dialogs, this, &TPageForm::btnSaveClick));
}

void TPageForm::buildControls() {
    Label1 = label(QStringLiteral("Label1"), Texts::PageTitleLabel, this);
    Label1->setGeometry(8, 11, 44, 16);
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setValidator(new TitleLimit(edtTitle));
    edtTitle->setFrame(false);
    edtTitle->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #a0a0a0; }"));
    edtTitle->setGeometry(52, 8, 250, 22);
    useTooltipColour(edtTitle);
    btnSave = new ImgBtn(QStringLiteral("btnSave"), this);
    btnSave->setImages(&ImageList1);
    btnSave->setImageIndex(0);
    btnSave->setFlat(true);
    btnSave->setToolTip(Texts::PageSaveHint);
    btnSave->setGeometry(310, 6, 25, 25);

    Label2 = label(QStringLiteral("Label2"), Texts::PageDateLabel, this);
    Label2->setGeometry(8, 43, 44, 16);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setGeometry(52, 40, 120, 22);
    useTooltipColour(DateTimePicker1);

    Label3 = label(QStringLiteral("Label3"), Texts::PageTimeLabel, this);
    Label3->setGeometry(8, 75, 44, 16);
    const TimeRow time(this, QRect(52, 72, 26, 22), 50);
    std::tie(Edit1, Edit2, Edit3) = std::tuple(time.edits[0], time.edits[1], time.edits[2]);
    std::tie(UpDown1, UpDown2, UpDown3) =
        std::tuple(time.upDowns[0], time.upDowns[1], time.upDowns[2]);
    for (QLineEdit* edit : time.edits)
        useTooltipColour(edit);

    Label4 = label(QStringLiteral("Label4"), Texts::PageContentLabel, this);
    Label4->setGeometry(8, 104, 44, 16);
    mmoContent = new QPlainTextEdit(this);
    mmoContent->setObjectName(QStringLiteral("mmoContent"));
    mmoContent->setGeometry(8, 124, 325, 156);
    useTooltipColour(mmoContent);

    setTabOrder(edtTitle, DateTimePicker1);
    setTabOrder(DateTimePicker1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, mmoContent);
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

void TPageForm::btnSaveClick() {
    DateText::setSeparator(u'/');
    const DateTimeValue due = DateTimeValue::encode(DateTimePicker1->date(), UpDown1->position(),
                                                    UpDown2->position(), UpDown3->position(), 0);
    if (DateTimeValue::fromQDateTime(m_platform.clock.now()) > due) {
        m_platform.dialogs.notice(Texts::DueInPast);
        return;
    }
    // Half a character, read from an older notebook, goes as U+FFFD.
    const QString title = NoteText::wholeCharacters(edtTitle->text());
    const QString text = NoteText::wholeCharacters(content());
    if (isBlank(title) || isBlank(text)) {
        m_platform.dialogs.notice(Texts::BlankTitleOrContent);
        return;
    }
    NoteStore& store = m_noteForm.NoteTable1;
    if (!m_noteForm.NoteEditMode)
        store.append();
    store.setDateTime(Texts::NoteDueColumn, due);
    store.setText(Texts::NoteTitleColumn, title);
    store.setText(Texts::NoteContentColumn, text);
    store.post();
    accept();
}

void TPageForm::FormClose() {
    if (m_noteForm.NoteEditMode)
        m_noteForm.NoteTable1.cancel();
}

void TPageForm::FormHide() {
    if (m_noteForm.NoteEditMode)
        m_noteForm.NoteTable1.cancel();
}

void TPageForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Every closing, after a save or by the close box.
    ErrorReport::run(m_platform.dialogs, [this] { FormClose(); });
    ErrorReport::run(m_platform.dialogs, [this] { FormHide(); });
}
