#pragma once

#include <QString>
#include <stdexcept>

namespace zep {

// Base of every failure the system raises. The text is what the user reads (already in Portuguese),
// or an engine text that TraduzErroBanco turns into one.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// A rule of the system refused an operation; the text is shown to the user as it is.
class RuleError : public Error {
public:
    using Error::Error;
};

// A database engine failure. The text carries the engine wording that TraduzErroBanco recognises
// ("currently locked", "Could not find file '...'.", "... create duplicate values in the index ...").
class DatabaseError : public Error {
public:
    DatabaseError(const QString& text, int nativeCode = 0) : Error(text), nativeCode_(nativeCode) {}
    int nativeCode() const { return nativeCode_; }

private:
    int nativeCode_;
};

} // namespace zep
