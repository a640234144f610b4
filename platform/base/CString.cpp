#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <ostream>
#include <string>
#include <type_traits>

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            if (i + len > text.size()) {
                len = text.size() - i;
            } else {
                char32_t v = b0 & (0x7F >> len);
                bool ok = true;
                for (std::size_t k = 1; k < len; ++k) {
                    const auto b = static_cast<unsigned char>(text[i + k]);
                    ok = ok && (b & 0xC0) == 0x80;
                    v = (v << 6) | (b & 0x3F);
                }
                if (ok && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                    cp = v;
                }
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

CString::CString(const char* text) : text_(Utf8ToUtf16(text ? text : "")) {}

CString& CString::operator=(const WCHAR* text) {
    text_ = text ? text : u"";
    return *this;
}

CString& CString::operator=(const char* text) {
    text_ = Utf8ToUtf16(text ? text : "");
    return *this;
}

CString& CString::operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(const WCHAR* other) {
    if (other) {
        text_ += other;
    }
    return *this;
}

CString& CString::operator+=(WCHAR ch) {
    text_ += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.text_ + b.text_);
}
CString operator+(const CString& a, const WCHAR* b) {
    CString r = a;
    r += b;
    return r;
}
CString operator+(const WCHAR* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, WCHAR b) {
    CString r = a;
    r += b;
    return r;
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(text_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(text_.substr(text_.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(WCHAR ch, int start) const {
    if (start < 0 || start >= GetLength()) {
        return -1;
    }
    const auto pos = text_.find(ch, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const WCHAR* sub, int start) const {
    if (!sub || start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = text_.find(sub, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(WCHAR ch) const {
    const auto pos = text_.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Insert(int index, const WCHAR* text) {
    index = std::clamp(index, 0, GetLength());
    if (text) {
        text_.insert(static_cast<std::size_t>(index), text);
    }
    return GetLength();
}

int CString::Insert(int index, WCHAR ch) {
    const WCHAR one[2] = {ch, 0};
    return Insert(index, one);
}

int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0) {
        text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

int CString::Replace(WCHAR oldCh, WCHAR newCh) {
    int n = 0;
    for (auto& c : text_) {
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const WCHAR* oldText, const WCHAR* newText) {
    if (!oldText || !*oldText) {
        return 0;
    }
    const std::u16string from(oldText);
    const std::u16string to(newText ? newText : u"");
    int n = 0;
    std::size_t pos = 0;
    while ((pos = text_.find(from, pos)) != std::u16string::npos) {
        text_.replace(pos, from.size(), to);
        pos += to.size();
        ++n;
    }
    return n;
}

namespace {
bool IsSpace(WCHAR c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}
}  // namespace

CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < text_.size() && IsSpace(text_[i])) {
        ++i;
    }
    text_.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    while (!text_.empty() && IsSpace(text_.back())) {
        text_.pop_back();
    }
    return *this;
}

CString& CString::MakeUpper() {
    for (auto& c : text_) {
        c = static_cast<WCHAR>(std::towupper(c));
    }
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : text_) {
        c = static_cast<WCHAR>(std::towlower(c));
    }
    return *this;
}

void CString::Format(const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const WCHAR* format, ...) {
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    *this += more;
}

namespace {

// Pads a converted text to the field width.
void AppendPadded(std::u16string& out, std::u16string_view text, int width, bool left) {
    const int pad = width - static_cast<int>(text.size());
    if (pad > 0 && !left) {
        out.append(static_cast<std::size_t>(pad), u' ');
    }
    out.append(text);
    if (pad > 0 && left) {
        out.append(static_cast<std::size_t>(pad), u' ');
    }
}

}  // namespace

namespace {

// One conversion's flags, width, precision and argument size, and the same as narrow printf
// text ("%-8.3" and so on, without the size and the conversion letter).
struct FormatDirective {
    enum class Size { Int, Short, Long, LongLong };
    std::string conversion = "%";
    bool leftAlign = false;
    int width = 0;
    int precision = -1;
    Size size = Size::Int;
};

// The digits of f from i on, appended to the printf text; i moves past them.
int ReadNumber(std::u16string_view f, std::size_t& i, std::string& conversion) {
    int n = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
        n = n * 10 + (f[i] - u'0');
        conversion.push_back(static_cast<char>(f[i++]));
    }
    return n;
}

// Reads what stands between the '%' and the conversion letter; '*' takes its value from args.
FormatDirective ReadDirective(std::u16string_view f, std::size_t& i, va_list* args) {
    FormatDirective directive;
    while (i < f.size() && std::u16string_view(u"-+ #0").find(f[i]) != std::u16string_view::npos) {
        directive.leftAlign = directive.leftAlign || f[i] == u'-';
        directive.conversion.push_back(static_cast<char>(f[i++]));
    }
    if (i < f.size() && f[i] == u'*') {
        directive.width = va_arg(*args, int);
        if (directive.width < 0) {
            directive.leftAlign = true;
            directive.width = -directive.width;
            directive.conversion.push_back('-');
        }
        directive.conversion += std::to_string(directive.width);
        ++i;
    } else {
        directive.width = ReadNumber(f, i, directive.conversion);
    }
    if (i < f.size() && f[i] == u'.') {
        directive.conversion.push_back('.');
        ++i;
        directive.precision = 0;
        if (i < f.size() && f[i] == u'*') {
            directive.precision = va_arg(*args, int);
            directive.conversion += std::to_string(directive.precision);
            ++i;
        } else {
            directive.precision = ReadNumber(f, i, directive.conversion);
        }
    }
    while (i < f.size() && (f[i] == u'h' || f[i] == u'l' || f[i] == u'L')) {
        if (f[i] == u'h') {
            directive.size = FormatDirective::Size::Short;
        } else if (directive.size == FormatDirective::Size::Long) {
            directive.size = FormatDirective::Size::LongLong;
        } else {
            directive.size = FormatDirective::Size::Long;
        }
        ++i;
    }
    return directive;
}

// d, i, u, x, X and o, through printf at the argument's size.
void AppendInteger(std::u16string& out, FormatDirective directive, char c, va_list* args) {
    char buffer[512];
    if (directive.size == FormatDirective::Size::LongLong) {
        directive.conversion += "ll";
        directive.conversion.push_back(c);
        std::snprintf(buffer, sizeof buffer, directive.conversion.c_str(),
                      va_arg(*args, long long));
    } else if (directive.size == FormatDirective::Size::Long) {
        directive.conversion += "l";
        directive.conversion.push_back(c);
        std::snprintf(buffer, sizeof buffer, directive.conversion.c_str(), va_arg(*args, long));
    } else {
        directive.conversion.push_back(c);
        std::snprintf(buffer, sizeof buffer, directive.conversion.c_str(), va_arg(*args, int));
    }
    out += Utf8ToUtf16(buffer);
}

// s (a wide string) and S (an 8-bit one), cut to the precision and padded to the width.
template <typename Char>
void AppendString(std::u16string& out, const FormatDirective& directive, const Char* s) {
    std::u16string text;
    if constexpr (std::is_same_v<Char, WCHAR>) {
        text = s ? s : u"(null)";
    } else {
        text = Utf8ToUtf16(s ? s : "(null)");
    }
    if (directive.precision >= 0 && static_cast<std::size_t>(directive.precision) < text.size()) {
        text.resize(static_cast<std::size_t>(directive.precision));
    }
    AppendPadded(out, text, directive.width, directive.leftAlign);
}

void AppendConversion(std::u16string& out, FormatDirective directive, WCHAR conv, va_list* args) {
    char buffer[512];
    switch (conv) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            AppendInteger(out, std::move(directive), static_cast<char>(conv), args);
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
            directive.conversion.push_back(static_cast<char>(conv));
            std::snprintf(buffer, sizeof buffer, directive.conversion.c_str(),
                          va_arg(*args, double));
            out += Utf8ToUtf16(buffer);
            break;
        case u'c':
        case u'C': {
            const auto ch = static_cast<WCHAR>(va_arg(*args, int));
            AppendPadded(out, std::u16string_view(&ch, 1), directive.width, directive.leftAlign);
            break;
        }
        case u's':
            AppendString(out, directive, va_arg(*args, const WCHAR*));
            break;
        case u'S':
            AppendString(out, directive, va_arg(*args, const char*));
            break;
        case u'p':
            std::snprintf(buffer, sizeof buffer, "%p", va_arg(*args, void*));
            out += Utf8ToUtf16(buffer);
            break;
        default:
            out.push_back(u'%');
            out.push_back(conv);
            break;
    }
}

}  // namespace

void CString::FormatV(const WCHAR* format, va_list args) {
    // The helpers read the list through its address, so that this loop goes on where they
    // stopped; a copy of its own has an address of the list's type on every ABI.
    va_list list;
    va_copy(list, args);
    std::u16string out;
    const std::u16string_view f(format ? format : u"");
    std::size_t i = 0;
    while (i < f.size()) {
        if (f[i] != u'%') {
            out.push_back(f[i++]);
            continue;
        }
        ++i;
        if (i < f.size() && f[i] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        FormatDirective directive = ReadDirective(f, i, &list);
        if (i >= f.size()) {
            break;
        }
        const WCHAR conv = f[i++];
        AppendConversion(out, std::move(directive), conv, &list);
    }
    va_end(list);
    text_ = std::move(out);
}

WCHAR* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        text_.resize(static_cast<std::size_t>(minLength));
    }
    return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        const auto nul = text_.find(u'\0');
        if (nul != std::u16string::npos) {
            text_.resize(nul);
        }
    } else {
        text_.resize(std::min<std::size_t>(static_cast<std::size_t>(newLength), text_.size()));
    }
}

std::string CString::ToUtf8() const {
    return Utf16ToUtf8(text_);
}

void PrintTo(const CString& value, std::ostream* os) {
    *os << '"' << value.ToUtf8() << '"';
}
