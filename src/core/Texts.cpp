// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Texts.h"

#include <vector>

namespace Texts {
namespace {

struct Entry {
    QString* text;
    Source source;
    Compose compose;
};

// Filled while the program's static texts are initialised, before main().
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

QString translated(const Source& source) {
    return QCoreApplication::translate("Texts", source.text, source.comment);
}

} // namespace

QString shown(QString& self, Source source, Compose compose) {
    entries().push_back(Entry{&self, source, compose});
    const QString text = QString::fromUtf8(source.text);
    return compose ? compose(text) : text;
}

void retranslate() {
    // Plain texts first: a composed one reads them.
    for (const Entry& entry : entries()) {
        if (!entry.compose)
            *entry.text = translated(entry.source);
    }
    for (const Entry& entry : entries()) {
        if (entry.compose)
            *entry.text = entry.compose(translated(entry.source));
    }
}

} // namespace Texts
