#pragma once

#include <algorithm>
#include <string>

#include <QString>

#include "dialogs/system_text.hpp"

namespace quilvane {

// Texts from the wrapper are UTF-8 (this desktop's system code page), possibly NUL-padded.
inline QString FromBuffer(const std::string& text) {
    const auto end = std::min(text.find('\0'), text.size());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

inline std::string ToBytes(const QString& text) {
    return text.toUtf8().toStdString();
}

// Writes text and its NUL over the start of a buffer, keeping the buffer at least its old length.
inline void FillBuffer(std::string& buffer, const std::string& text) {
    std::string filled = text + '\0';
    if (filled.size() < buffer.size()) {
        filled.resize(buffer.size(), '\0');
    }
    buffer = std::move(filled);
}

// Cuts a text to fit a fixed field of size bytes with its NUL, without splitting a character.
inline std::string FitField(const QString& text, std::size_t size) {
    std::string bytes = CutToBytes(ToBytes(text), size - 1);
    bytes.resize(size, '\0');
    return bytes;
}

} // namespace quilvane
