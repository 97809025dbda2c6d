// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// A shared library loaded at run time and the functions taken from it. The
// program links none of libmpv, libsqlite3 and libcanberra: their pages are
// mapped only while they are wanted, and a machine without one still runs
// the program.
class RuntimeLibrary {
public:
    // A function to take from the library, and the pointer it goes to.
    class Symbol {
    public:
        template <typename Function>
        Symbol(Function*& function, const char* name)
            : m_name(name), m_slot(&function), m_assign([](void* slot, void* address) {
                  *static_cast<Function**>(slot) = reinterpret_cast<Function*>(address);
              }) {}

    private:
        friend class RuntimeLibrary;
        const char* m_name;
        void* m_slot;
        void (*m_assign)(void* slot, void* address);
    };

    // Whether unload() lets the library go or leaves it mapped for good.
    enum class Unload { Yes, Never };

    RuntimeLibrary() = default;
    ~RuntimeLibrary() { unload(); }
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Loads the first of `names` (sonames or paths) that the loader finds
    // and takes every function of `symbols` from it. False when none loads
    // or it lacks a function: then error() says why in the loader's words
    // (naming the function missing), every function is null and nothing
    // stays loaded. Functions are bound lazily, at their first call.
    bool load(const QStringList& names, std::initializer_list<Symbol> symbols,
              Unload unload = Unload::Yes);
    bool isLoaded() const { return m_handle != nullptr; }
    const QString& error() const { return m_error; }
    // Lets the library go; its functions become null.
    void unload();

private:
    void clearSymbols();

    void* m_handle = nullptr;
    std::vector<Symbol> m_symbols;
    QString m_error;
};
