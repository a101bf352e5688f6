// The tokenizer of the resource source language.
#include "source_lexer.h"

#include <cctype>

namespace vtrc {

namespace {

// Splits a source text into tokens in one forward pass. Run skips blanks and comments, lets Next
// read one token by its first character, and stops at the first malformed one with its file and
// line. Tokens carry decoded values, so the parser sees numbers and finished string bytes rather
// than source spelling. The casts to unsigned char are needed because the character tests are
// undefined for negative values.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// A # may appear inside a word but not begin one.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#'; }

// Returns -1 for anything else; Number and the \x escape both rely on that to spot bad digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    Lexer(const std::string& source, const std::string& file) : s_(source), file_(file) {}

    bool Run(std::vector<Token>* tokens, SourceError* error) {
        while (true) {
            // Skipping comes before the end test, so trailing blanks or comments yield no token.
            SkipSpaceAndComments();
            if (pos_ >= s_.size()) break;
            Token token;
            // No token spans lines, so this is also the line an error reports. Joined literals
            // keep the line of the first.
            token.line = line_;
            if (!Next(&token)) {
                *error = SourceError{file_, line_, message_};
                return false;
            }
            // Adjacent string literals make one string, as in C.
            if (token.kind == TokenKind::kString && !tokens->empty() && tokens->back().kind == TokenKind::kString)
                tokens->back().text += token.text;
            else
                tokens->push_back(std::move(token));
        }
        // Added even for an empty source, so the parser always has a token to look at.
        Token end;
        end.line = line_;
        tokens->push_back(end);
        return true;
    }

private:
    void SkipSpaceAndComments() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            // Lines are counted only here, which is why a comment stops in front of its newline. A
            // carriage return counts as a blank.
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else {
                // A single slash also ends up here, and Next rejects it.
                return;
            }
        }
    }

    bool Fail(std::string message) {
        message_ = std::move(message);
        return false;
    }

    // Expects pos_ to be inside the text, which Run has checked.
    bool Next(Token* token) {
        const char c = s_[pos_];
        if (c == '{' || c == '}') {
            token->kind = c == '{' ? TokenKind::kOpenBrace : TokenKind::kCloseBrace;
            ++pos_;
            return true;
        }
        if (c == '"') return String(token);
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') return Number(token);
        if (IsWordStart(c)) {
            const size_t start = pos_;
            while (pos_ < s_.size() && IsWordChar(s_[pos_])) ++pos_;
            token->kind = TokenKind::kWord;
            token->text = s_.substr(start, pos_ - start);
            return true;
        }
        return Fail(std::string("unexpected character '") + c + "'");
    }

    bool Number(Token* token) {
        const size_t start = pos_;
        const bool negative = s_[pos_] == '-';
        if (negative) ++pos_;
        int base = 10;
        // Only 0x changes the base; a leading zero does not, so 010 is ten.
        if (pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
            base = 16;
            pos_ += 2;
        }
        int64_t value = 0;
        size_t digits = 0;
        // Runs over all word characters, so 12ab is one malformed number rather than 12 followed
        // by a word.
        while (pos_ < s_.size() && IsWordChar(s_[pos_])) {
            const int d = HexValue(s_[pos_]);
            if (d < 0 || d >= base) return Fail("malformed number '" + s_.substr(start, pos_ + 1 - start) + "'");
            value = value * base + d;
            // Checking after each digit keeps value far from overflowing 64 bits. The limit is on
            // the magnitude, before the sign; the parser checks the range of negative numbers.
            if (value > 0xFFFFFFFFLL) return Fail("number too large '" + s_.substr(start, pos_ + 1 - start) + "'");
            ++pos_;
            ++digits;
        }
        // Catches a lone minus sign and 0x without digits.
        if (digits == 0) return Fail("malformed number '" + s_.substr(start, pos_ - start) + "'");
        token->kind = TokenKind::kNumber;
        token->number = negative ? -value : value;
        return true;
    }

    bool String(Token* token) {
        ++pos_;   // the opening quote
        std::string bytes;
        while (true) {
            // A literal must close on its own line; longer text is written as adjacent literals.
            if (pos_ >= s_.size() || s_[pos_] == '\n') return Fail("unterminated string");
            const char c = s_[pos_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) >= 0x80)
                return Fail("a byte above 127 in a string: write it as \\xHH (8-bit Windows text)");
            if (c != '\\') {
                bytes += c;
                continue;
            }
            if (pos_ >= s_.size()) return Fail("unterminated string");
            // A backslash before a newline is an unknown escape, not a line continuation.
            const char e = s_[pos_++];
            switch (e) {
                case 'r': bytes += '\r'; break;
                case 'n': bytes += '\n'; break;
                case 't': bytes += '\t'; break;
                // Takes no further digits: \012 is a zero byte followed by the characters 1 and 2.
                case '0': bytes += '\0'; break;
                case '\\': bytes += '\\'; break;
                case '"': bytes += '"'; break;
                case 'x': {
                    // Exactly two digits are read, unlike in C, so \x41B is the letter A followed
                    // by B. Running out of text gives -1 and fails like a bad digit.
                    const int high = pos_ < s_.size() ? HexValue(s_[pos_]) : -1;
                    const int low = pos_ + 1 < s_.size() ? HexValue(s_[pos_ + 1]) : -1;
                    if (high < 0 || low < 0) return Fail("\\x needs two hexadecimal digits");
                    bytes += static_cast<char>(high * 16 + low);
                    pos_ += 2;
                    break;
                }
                default:
                    return Fail(std::string("unknown escape \\") + e);
            }
        }
        token->kind = TokenKind::kString;
        token->text = std::move(bytes);
        return true;
    }

    const std::string& s_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
    std::string message_;
};

}  // namespace

// Pass an empty vector: tokens are appended, and a leading string would join one already at its
// end.
bool Tokenize(const std::string& source, const std::string& file, std::vector<Token>* tokens, SourceError* error) {
    return Lexer(source, file).Run(tokens, error);
}

}  // namespace vtrc
