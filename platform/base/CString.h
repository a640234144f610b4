// A UTF-16 string value with the framework's string interface.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CString {
  public:
    CString() = default;
    CString(const WCHAR* text)
        : text_(text ? text : u"") {}  // NOLINT: implicit like the platform's
    CString(const WCHAR* text, int length) : text_(text, static_cast<std::size_t>(length)) {}
    CString(WCHAR ch, int repeat = 1) : text_(static_cast<std::size_t>(repeat), ch) {}
    // 8-bit literals are read as UTF-8 (plain ASCII in practice).
    CString(const char* text);                                // NOLINT
    CString(std::u16string text) : text_(std::move(text)) {}  // NOLINT
    CString(std::u16string_view text) : text_(text) {}        // NOLINT

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    WCHAR GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, WCHAR ch) { text_.at(static_cast<std::size_t>(index)) = ch; }
    WCHAR operator[](int index) const { return GetAt(index); }
    operator const WCHAR*() const { return text_.c_str(); }  // NOLINT
    const WCHAR* GetString() const { return text_.c_str(); }

    CString& operator=(const WCHAR* text);
    CString& operator=(const char* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const WCHAR* other);
    CString& operator+=(WCHAR ch);
    CString& operator+=(char ch) { return *this += static_cast<WCHAR>(ch); }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const WCHAR* b);
    friend CString operator+(const WCHAR* a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.text_ == (b ? b : u""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.text_.compare(b.text_) <=> 0;
    }
    int Compare(const WCHAR* other) const { return text_.compare(other ? other : u""); }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    int Find(WCHAR ch, int start = 0) const;
    int Find(const WCHAR* sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int Insert(int index, const WCHAR* text);
    int Insert(int index, WCHAR ch);
    int Delete(int index, int count = 1);
    int Replace(WCHAR oldCh, WCHAR newCh);
    int Replace(const WCHAR* oldText, const WCHAR* newText);
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimLeft().TrimRight(); }
    CString& MakeUpper();
    CString& MakeLower();

    // printf-style formatting; %s and %c take UTF-16 arguments (const WCHAR*, WCHAR), the
    // numeric conversions behave as in C.
    void Format(const WCHAR* format, ...);
    void FormatV(const WCHAR* format, va_list args);
    void AppendFormat(const WCHAR* format, ...);

    // A writable buffer of at least minLength characters; ReleaseBuffer ends the edit at the
    // given length, or at the first NUL when it is -1.
    WCHAR* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    const std::u16string& str() const { return text_; }
    std::string ToUtf8() const;

  private:
    std::u16string text_;
};

// Conversions between UTF-8 and UTF-16 used across the device.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Lets test frameworks print the value.
void PrintTo(const CString& value, std::ostream* os);
