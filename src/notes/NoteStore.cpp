// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/NoteStore.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "core/Formats.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "notes/NoteSqlite.h"

namespace {
// Converts a stored cell to a date-time. An empty (null) cell gives an empty value, a number is
// taken as a day count, and a string must parse as date text with '/' between its date's parts.
// Anything else, including unparsable text, raises AppError naming the cell's text.
DateTimeValue toDateTime(const QVariant& cell) {
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return DateTimeValue();
    case QMetaType::Double:
    case QMetaType::LongLong:
        return DateTimeValue(cell.toDouble());
    case QMetaType::QString:
        if (const auto value = DateText::parse(cell.toString(), u'/'))
            return *value;
        break;
    default:
        break;
    }
    throw AppError(Texts::storeNotADateTime().arg(cell.toString()));
}

// Renders a cell for display. An integer shows as plain digits whatever the column's type. A blob
// shows as the fixed Formats::blob text rather than its bytes. Any other kind, including null,
// shows as an empty string.
QString toText(const QVariant& cell, NoteColumnType type, QChar dateSeparator) {
    switch (cell.typeId()) {
    case QMetaType::QString:
        return cell.toString();
    case QMetaType::Double:
        if (type == NoteColumnType::DateTime)
            return DateText::format(DateTimeValue(cell.toDouble()), dateSeparator);
        // Fifteen significant digits keep binary noise out of the text: 0.1 shows as "0.1", not
        // 0.1000000000000000055.
        return QString::number(cell.toDouble(), 'g', 15);
    case QMetaType::LongLong:
        return QString::number(cell.toLongLong());
    case QMetaType::QByteArray:
        return Formats::blob;
    default:
        return {};
    }
}
} // namespace

NoteStore::NoteStore(NoteSqlite::SaveHook saveSteps, QObject* parent)
    : QObject(parent), m_saveSteps(std::move(saveSteps)) {}

QList<NoteColumn> NoteStore::noteColumns() {
    return {{Names::noteDueColumn.toString(), NoteColumnType::DateTime},
            {Names::noteTitleColumn.toString(), NoteColumnType::Text},
            {Names::noteContentColumn.toString(), NoteColumnType::Text}};
}

// Runs `change` between aboutToChangeRows and rowsChanged. Inside a Batch it runs bare, because
// the Batch sends that pair once for the whole group.
template <typename Change> void NoteStore::changeRows(Change change) {
    if (m_batches > 0) {
        change();
        return;
    }
    Q_EMIT aboutToChangeRows();
    change();
    Q_EMIT rowsChanged();
}

// Batches nest by count, so only the outermost one sends aboutToChangeRows.
NoteStore::Batch::Batch(NoteStore& store) : m_store(store) {
    if (m_store.m_batches++ == 0)
        Q_EMIT m_store.aboutToChangeRows();
}

// cursorMoved goes out here as well, because setCursor holds it back while any batch lives.
NoteStore::Batch::~Batch() {
    if (--m_store.m_batches == 0) {
        Q_EMIT m_store.rowsChanged();
        Q_EMIT m_store.cursorMoved();
    }
}

void NoteStore::load(const QString& path) {
    // Reading before changeRows means a failed read throws before any signal or field changes, so
    // the old records survive.
    NoteRows rows = NoteSqlite::read(path);
    changeRows([&] {
        m_rows = std::move(rows);
        m_open = true;
        endPending();
    });
    first();
}

void NoteStore::save(const QString& path) {
    checkOpen();
    // Posting first puts the pending change into the saved rows. If write then throws, that change
    // stays posted in memory.
    post();
    NoteSqlite::write(path, m_rows, m_saveSteps);
}

void NoteStore::openEmpty(const QList<NoteColumn>& columns) {
    // close clears the rows, any pending record and the cursor, so the new columns start with no
    // cells.
    close();
    changeRows([&] {
        m_rows.columns = columns;
        m_open = true;
    });
    first();
}

void NoteStore::close() {
    changeRows([&] {
        m_rows = NoteRows();
        m_open = false;
        m_state = State::Browse;
        m_pending.clear();
    });
    setCursor(-1, true, true);
}

void NoteStore::checkOpen() const {
    if (!m_open)
        throw AppError(Texts::storeClosed());
}

void NoteStore::checkPending() const {
    checkOpen();
    if (m_state == State::Browse)
        throw AppError(Texts::storeNotEditing());
}

int NoteStore::recordCount() const {
    checkOpen();
    return static_cast<int>(m_rows.rowCount());
}

int NoteStore::recNo() const {
    // During an insert the cursor row still names the old record, so -1 is reported instead.
    return m_state == State::Insert ? -1 : m_cur;
}

void NoteStore::setCursor(int row, bool bof, bool eof) {
    m_cur = row;
    m_bof = bof;
    m_eof = eof;
    if (m_batches == 0)
        Q_EMIT cursorMoved();
}

void NoteStore::first() {
    checkOpen();
    post();
    const int count = recordCount();
    // On an empty store the cursor is -1 with both flags set. Otherwise it sits on row 0 with BOF
    // set and EOF clear.
    setCursor(count > 0 ? 0 : -1, true, count == 0);
}

void NoteStore::last() {
    checkOpen();
    post();
    const int count = recordCount();
    // With 3 records this gives row 2, EOF set and BOF clear. With none it gives -1 with both
    // flags set.
    setCursor(count - 1, count == 0, true);
}

void NoteStore::next() {
    checkOpen();
    post();
    // At EOF the call does nothing. At the last record the cursor stays there and only EOF is set.
    if (m_eof)
        return;
    if (m_cur + 1 < recordCount())
        setCursor(m_cur + 1, false, false);
    else
        setCursor(m_cur, false, true);
}

void NoteStore::prior() {
    checkOpen();
    post();
    if (m_bof)
        return;
    if (m_cur > 0)
        setCursor(m_cur - 1, false, false);
    else
        setCursor(m_cur, true, false);
}

void NoteStore::moveTo(int row) {
    checkOpen();
    post();
    // The bounds check runs after post, so a just-appended record is already counted.
    if (row < 0 || row >= recordCount())
        throw AppError(Texts::listIndexOutOfBounds().arg(row));
    if (row != m_cur)
        setCursor(row, false, false);
}

void NoteStore::append() {
    checkOpen();
    post();
    // The cursor and its flags are kept so that cancel can put them back exactly.
    m_savedCur = m_cur;
    m_savedBof = m_bof;
    m_savedEof = m_eof;
    // The new record starts as one null cell per column.
    m_pending = QList<QVariant>(m_rows.columns.size());
    m_state = State::Insert;
    setCursor(m_cur, false, false);
}

void NoteStore::edit() {
    checkOpen();
    // A second edit, or an edit during an insert, keeps the pending record as it is.
    if (m_state != State::Browse)
        return;
    if (m_cur < 0)
        throw AppError(Texts::storeNoCurrentRecord());
    const qsizetype width = m_rows.columns.size();
    // Cells are stored row after row. With 3 columns, row 2's cells are indices 6 to 8.
    m_pending = m_rows.cells.mid(m_cur * width, width);
    m_state = State::Edit;
}

void NoteStore::endPending() {
    m_pending.clear();
    m_state = State::Browse;
}

void NoteStore::post() {
    checkOpen();
    // An inserted record always goes to the end, and the cursor then moves onto it.
    if (m_state == State::Insert) {
        changeRows([&] {
            m_rows.cells.append(m_pending);
            endPending();
        });
        setCursor(recordCount() - 1, false, false);
    } else if (m_state == State::Edit) {
        changeRows([&] {
            // The pending cells overwrite the current row in place, starting at m_cur * width.
            std::copy(m_pending.cbegin(), m_pending.cend(),
                      m_rows.cells.begin() + m_cur * m_rows.columns.size());
            endPending();
        });
    }
}

void NoteStore::cancel() {
    checkOpen();
    // Cancelling an insert restores the cursor saved by append. Cancelling an edit leaves both the
    // cursor and the stored row untouched.
    if (m_state == State::Insert) {
        endPending();
        setCursor(m_savedCur, m_savedBof, m_savedEof);
    } else if (m_state == State::Edit) {
        endPending();
    }
}

void NoteStore::remove() {
    checkOpen();
    if (m_state == State::Insert) {
        // The new record was never stored: dropping it is its removal.
        cancel();
        return;
    }
    // A pending edit is dropped here, not posted, before the row goes.
    endPending();
    if (m_cur < 0)
        throw AppError(Texts::storeNoCurrentRecord());
    changeRows([&] {
        const qsizetype width = m_rows.columns.size();
        m_rows.cells.remove(m_cur * width, width);
    });
    const int count = recordCount();
    // With 3 records and the cursor on row 2, count becomes 2 and the cursor moves to row 1.
    // Removing the only record gives -1 with both flags set.
    setCursor(qMin(m_cur, count - 1), count == 0, count == 0);
}

int NoteStore::columnIndex(QStringView name) const {
    checkOpen();
    for (qsizetype i = 0; i < m_rows.columns.size(); ++i) {
        if (m_rows.columns[i].name == name)
            return static_cast<int>(i);
    }
    throw AppError(Texts::storeFieldNotFound().arg(name));
}

const QVariant& NoteStore::storedCell(int row, int column) const {
    checkOpen();
    if (row < 0 || row >= recordCount())
        throw AppError(Texts::listIndexOutOfBounds().arg(row));
    if (column < 0 || column >= m_rows.columns.size())
        throw AppError(Texts::listIndexOutOfBounds().arg(column));
    return m_rows.cells[row * m_rows.columns.size() + column];
}

const QVariant& NoteStore::currentCell(int column) const {
    // A pending record is read in place of the stored one.
    if (m_state != State::Browse)
        return m_pending[column];
    if (m_cur < 0)
        throw AppError(Texts::storeNoCurrentRecord());
    return storedCell(m_cur, column);
}

void NoteStore::setCurrentCell(int column, QVariant value) {
    checkPending();
    m_pending[column] = std::move(value);
}

DateTimeValue NoteStore::dateTime(QStringView column) const {
    return toDateTime(currentCell(columnIndex(column)));
}

QString NoteStore::text(QStringView column, QChar dateSeparator) const {
    const int i = columnIndex(column);
    return toText(currentCell(i), m_rows.columns[i].type, dateSeparator);
}

void NoteStore::setDateTime(QStringView column, DateTimeValue value) {
    const int i = columnIndex(column);
    // A date-time column stores the day count. Any other column stores the date as text with '/'
    // between its parts.
    if (m_rows.columns[i].type == NoteColumnType::DateTime)
        setCurrentCell(i, value.days());
    else
        setCurrentCell(i, DateText::format(value, u'/'));
}

void NoteStore::setText(QStringView column, const QString& value) {
    const int i = columnIndex(column);
    // Text for a date-time column must parse as date text. Otherwise toDateTime throws and nothing
    // is set.
    if (m_rows.columns[i].type == NoteColumnType::DateTime)
        setCurrentCell(i, toDateTime(value).days());
    else
        setCurrentCell(i, value);
}

DateTimeValue NoteStore::dateTimeAt(int row, int column) const {
    return toDateTime(storedCell(row, column));
}

QString NoteStore::textAt(int row, int column, QChar dateSeparator) const {
    return toText(storedCell(row, column), m_rows.columns[column].type, dateSeparator);
}
