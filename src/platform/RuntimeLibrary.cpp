// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RuntimeLibrary.h"

#include "core/Texts.h"

#include <QFile>
#include <dlfcn.h>

bool RuntimeLibrary::load(const QStringList& names, std::initializer_list<Symbol> symbols,
                          Unload unload) {
    // Unloading first means a second load never leaves an earlier handle or its function pointers
    // behind.
    this->unload();
    m_error.clear();
    // Lazy binding: of the many functions a library and its dependencies
    // import, the program calls few. Local: its names never stand in for
    // another library's.
    const int flags = RTLD_LAZY | RTLD_LOCAL | (unload == Unload::Never ? RTLD_NODELETE : 0);
    QStringList reasons;
    // Names are tried in order; each failure's dlerror text is kept, so that if none loads,
    // error() lists them all, joined by "; ".
    for (const QString& name : names) {
        m_handle = dlopen(QFile::encodeName(name).constData(), flags);
        if (m_handle)
            break;
        reasons << QString::fromLocal8Bit(dlerror());
    }
    if (!m_handle) {
        m_error = reasons.join(QStringLiteral("; "));
        return false;
    }
    m_symbols.assign(symbols.begin(), symbols.end());
    for (const Symbol& symbol : m_symbols) {
        // Clears any earlier error, so that the check below sees only what this dlsym call left.
        dlerror();
        void* address = dlsym(m_handle, symbol.m_name);
        if (!address) {
            const char* reason = dlerror();
            m_error = reason
                          ? QString::fromLocal8Bit(reason)
                          : Texts::librarySymbolMissing().arg(QString::fromLatin1(symbol.m_name));
            // One missing function unloads everything, which also nulls the functions already
            // assigned.
            this->unload();
            return false;
        }
        // m_assign casts the address to the slot's own function-pointer type.
        symbol.m_assign(symbol.m_slot, address);
    }
    return true;
}

void RuntimeLibrary::unload() {
    // Symbols are nulled before dlclose, so no pointer outlives the mapping.
    clearSymbols();
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

void RuntimeLibrary::clearSymbols() {
    for (const Symbol& symbol : m_symbols)
        symbol.m_assign(symbol.m_slot, nullptr);
    m_symbols.clear();
}
