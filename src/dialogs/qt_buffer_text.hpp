#pragma once

#include <algorithm>
#include <string>

#include <QString>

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
    std::string bytes = ToBytes(text);
    std::size_t keep = std::min(bytes.size(), size - 1);
    while (keep > 0 && keep < bytes.size() && (static_cast<unsigned char>(bytes[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    bytes.resize(keep);
    bytes.resize(size, '\0');
    return bytes;
}

} // namespace quilvane
