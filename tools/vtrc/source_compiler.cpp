// The parser of the resource source language: items, fields and checks.
#include "source_compiler.h"
#include "structured_syntax.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vtrc {

namespace {

// Parses resource source text into CompiledResources, the result that all included files share.
// CompileSource turns the text into tokens, and a Compiler then walks them by recursive descent:
// Run calls Item until the end token, and Item hands each keyword to its own method. Those methods
// read through Peek and Take, append bytes to a Resource and pass it to Add, which refuses
// duplicates. The first failure is stored with its file and line, and false travels up through the
// callers, so nothing is parsed after it.
struct FieldWidth {
    const char* keyword;
    int bytes;
    int64_t lowest;
    int64_t highest;
};
// Each range joins the signed and the unsigned values of its width, so byte accepts both -1 and
// 255 and stores FF for either.
constexpr FieldWidth kNumberFields[] = {
    {"byte", 1, -128, 0xFF},
    {"word", 2, -32768, 0xFFFF},
    {"long", 4, INT32_MIN, 0xFFFFFFFFLL},
};

class Compiler {
public:
    // The file name is kept by reference, so the caller's string must outlive this object; the
    // tokens are owned.
    Compiler(std::vector<Token> tokens, const std::string& file, CompiledResources* into)
        : tokens_(std::move(tokens)), file_(file), into_(into) {}

    bool Run(SourceError* error) {
        while (Peek().kind != TokenKind::kEnd) {
            if (!Item()) {
                *error = error_;
                return false;
            }
        }
        return true;
    }

private:
    // The returned reference stays valid after later Take calls, because the token vector doesn't
    // change once the object is built. Methods rely on this when they hold a token to report an
    // error against it.
    const Token& Peek() const { return tokens_[pos_]; }
    // The last token is handed out again and again without moving on, so the position can't run
    // past the vector. With the end token last, an unclosed block meets it and fails instead of
    // looping.
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    // The result is false in every case, so that a caller can record the error and leave with one
    // return statement.
    bool Fail(const Token& at, std::string message) {
        error_ = SourceError{file_, at.line, std::move(message)};
        return false;
    }

    static std::string Describe(const Token& t) {
        switch (t.kind) {
            case TokenKind::kWord: return "'" + t.text + "'";
            case TokenKind::kNumber: return "the number " + std::to_string(t.number);
            case TokenKind::kString: return "a string";
            case TokenKind::kOpenBrace: return "'{'";
            case TokenKind::kCloseBrace: return "'}'";
            case TokenKind::kEnd: return "the end of the file";
        }
        return "?";
    }

    bool Expect(TokenKind kind, const char* what) {
        const Token& t = Take();
        return t.kind == kind || Fail(t, std::string("expected ") + what + ", found " + Describe(t));
    }

    bool StringLiteral(std::string* out) {
        const Token& t = Take();
        if (t.kind != TokenKind::kString) return Fail(t, "expected a string, found " + Describe(t));
        *out = t.text;
        return true;
    }

    // A number, or a name given by `define`.
    bool Number(int64_t lowest, int64_t highest, int64_t* out) {
        const Token& t = Take();
        int64_t value;
        if (t.kind == TokenKind::kNumber) {
            // Literals and defined names end in the same range check below, so a name defined as
            // 300 is accepted for a word but refused for a byte.
            value = t.number;
        } else if (t.kind == TokenKind::kWord && into_->defines.count(t.text) != 0) {
            value = into_->defines.at(t.text);
        } else if (t.kind == TokenKind::kWord) {
            return Fail(t, "unknown name '" + t.text + "'");
        } else {
            return Fail(t, "expected a number, found " + Describe(t));
        }
        if (value < lowest || value > highest)
            return Fail(t, "the number " + std::to_string(value) + " is outside " + std::to_string(lowest) + ".." +
                               std::to_string(highest));
        *out = value;
        return true;
    }

    // Tells whether a further number follows without taking it. An undefined word ends a list of
    // values here, and is then read as the next field or item.
    bool StartsValue() const {
        const Token& t = Peek();
        return t.kind == TokenKind::kNumber || (t.kind == TokenKind::kWord && into_->defines.count(t.text) != 0);
    }

    bool Item() {
        const Token& t = Take();
        if (t.kind != TokenKind::kWord) return Fail(t, "expected an item (resource, strings, ...), found " + Describe(t));
        // A second module or description item overwrites the first, also when it comes from an
        // included file, since they write to the shared result.
        if (t.text == "module") return StringLiteral(&into_->moduleName);
        if (t.text == "description") return StringLiteral(&into_->description);
        if (t.text == "define") return Define();
        if (t.text == "align") return Alignment(&defaultAlignment_);
        if (t.text == "resource") return ResourceItem(t.line);
        if (t.text == "include") return Include(t);
        if (t.text == "strings") return StringTable();
        if (t.text == "menu" || t.text == "dialog") return StructuredItem(t);
        return Fail(t, "unknown item '" + t.text + "'");
    }

    // MENU and DIALOG resources in their own syntax (structured_syntax.h).
    bool StructuredItem(const Token& keyword) {
        // The id and name are read here, before the cursor is handed over, so the body compilers
        // start at the token after them.
        int64_t id;
        std::string name;
        if (!IdOrName(&id, &name)) return false;
        const bool menu = keyword.text == "menu";
        Resource resource{menu ? "MENU" : "DIALOG", static_cast<int32_t>(id), name, {}, file_, keyword.line};
        // The cursor works on this parser's own position and error through the captured pointer.
        // What a body compiler takes is therefore consumed here too, and parsing resumes right
        // behind the body.
        TokenCursor cursor{[this]() -> const Token& { return Peek(); },
                           [this]() -> const Token& { return Take(); },
                           [this](int64_t lowest, int64_t highest, int64_t* out) { return Number(lowest, highest, out); },
                           [this](std::string* out) { return StringLiteral(out); },
                           [this](const Token& at, const std::string& message) { return Fail(at, message); },
                           [this]() { return StartsValue(); }};
        const bool compiled = menu ? CompileMenuBody(cursor, &resource.bytes) : CompileDialogBody(cursor, &resource.bytes);
        // A body that failed to compile is not added; its error has to be set through the cursor's
        // failure callback.
        return compiled && Add(std::move(resource), keyword);
    }

    bool Define() {
        const Token& name = Take();
        if (name.kind != TokenKind::kWord) return Fail(name, "expected a name after define, found " + Describe(name));
        int64_t value;
        // The value may itself be a name, but only one defined earlier. The range spans signed and
        // unsigned 32-bit numbers, and the narrower limit of a field or id is checked at the place
        // of use.
        if (!Number(INT32_MIN, 0xFFFFFFFFLL, &value)) return false;
        if (!into_->defines.emplace(name.text, value).second)
            return Fail(name, "'" + name.text + "' is defined twice");
        return true;
    }

    // The lower bound of 1 keeps the padding loop's remainder from dividing by zero. Powers of two
    // are not required.
    bool Alignment(int64_t* out) { return Number(1, 4096, out); }

    // Compiles another file, named relative to this one, into the same
    // resources and names; a file already included is skipped.
    bool Include(const Token& at) {
        std::string name;
        if (!StringLiteral(&name)) return false;
        // In "res/main.rc" an include of "menu.rc" is looked up as "res/menu.rc", whatever the
        // working directory is.
        const std::filesystem::path path = std::filesystem::path(file_).parent_path() / name;
        std::error_code error;
        const std::string key = std::filesystem::weakly_canonical(path, error).string();
        // The key is recorded before the file is compiled, so a file that includes itself is
        // skipped the second time instead of recursing without end. The canonical form makes
        // "a.rc" and "x/../a.rc" count as one file.
        if (!into_->included.insert(key).second) return true;
        if (into_->included.size() > kMaxIncludes) return Fail(at, "too many included files");
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(at, "cannot read the included file \"" + path.string() + "\"");
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // A new Compiler does the work, so an align item in the included file doesn't change the
        // default here, while its names and resources do arrive. Its error lands in error_ with
        // the inner file's name and line.
        return CompileSource(text, path.string(), into_, &error_);
    }

    bool ResourceItem(int line) {
        const Token& type = Take();
        if (type.kind != TokenKind::kWord) return Fail(type, "expected a resource type name, found " + Describe(type));
        if (type.text.size() > kMaxTypeName)
            return Fail(type, "the type name '" + type.text + "' is longer than 8 characters");
        int64_t id;
        std::string name;
        if (!IdOrName(&id, &name)) return false;
        // Starts from the file's default, as set by the latest align item above; an align after
        // the id overrides it for this resource only. It pads the length of the data: 5 bytes with
        // align 4 get 3 zeros at the end.
        int64_t alignment = defaultAlignment_;
        if (Peek().kind == TokenKind::kWord && Peek().text == "align") {
            Take();
            if (!Alignment(&alignment)) return false;
        }
        Resource resource{type.text, static_cast<int32_t>(id), name, {}, file_, line};
        if (!Expect(TokenKind::kOpenBrace, "'{'")) return false;
        while (Peek().kind != TokenKind::kCloseBrace) {
            // The end token is not a word, so Field fails on it and a missing closing brace is
            // reported as an error.
            if (!Field(&resource.bytes)) return false;
        }
        Take();
        while (resource.bytes.size() % static_cast<size_t>(alignment) != 0) resource.bytes.push_back(0);
        return Add(std::move(resource), type);
    }

    bool Field(std::vector<uint8_t>* bytes) {
        const Token& t = Take();
        if (t.kind != TokenKind::kWord) return Fail(t, "expected a field (byte, word, long, ...), found " + Describe(t));
        for (const FieldWidth& width : kNumberFields) {
            if (t.text != width.keyword) continue;
            // Words are let through even when undefined, so that Number can name the unknown word
            // in its message.
            if (Peek().kind != TokenKind::kNumber && Peek().kind != TokenKind::kWord)
                return Fail(Peek(), std::string(width.keyword) + " needs at least one number");
            // The first value must be one (an unknown name is reported as
            // such); more follow while the next token is a number.
            do {
                int64_t value;
                if (!Number(width.lowest, width.highest, &value)) return false;
                // Writes the low byte first: word 258 becomes 02 01, and word -2 becomes FE FF.
                for (int i = 0; i < width.bytes; ++i) bytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
            } while (StartsValue());
            return true;
        }
        std::string text;
        // The two differ only in the closing zero: string "AB" stores 41 42 00, chars "AB" stores
        // 41 42.
        if (t.text == "string" || t.text == "chars") {
            if (!StringLiteral(&text)) return false;
            bytes->insert(bytes->end(), text.begin(), text.end());
            if (t.text == "string") bytes->push_back(0);
            return true;
        }
        // Stored in reverse, as a little-endian long: code "ABCD" becomes 44 43 42 41.
        if (t.text == "code") {
            if (!StringLiteral(&text)) return false;
            if (text.size() != 4) return Fail(t, "a code has exactly four characters, \"" + text + "\" has " +
                                                     std::to_string(text.size()));
            // The first character is the most significant byte of the long.
            bytes->insert(bytes->end(), text.rbegin(), text.rend());
            return true;
        }
        if (t.text == "zeros") {
            int64_t count;
            // The limit of 1048576 bytes holds for one field, not for the whole resource.
            if (!Number(0, 1 << 20, &count)) return false;
            bytes->insert(bytes->end(), static_cast<size_t>(count), 0);
            return true;
        }
        return Fail(t, "unknown field '" + t.text + "'");
    }

    bool StringTable() {
        if (!Expect(TokenKind::kOpenBrace, "'{'")) return false;
        while (Peek().kind != TokenKind::kCloseBrace) {
            // Remembers the id's token, so that a duplicate is reported at the line of its id.
            const Token& at = Peek();
            int64_t id;
            if (!Number(0, 0xFFFF, &id)) return false;
            std::string text;
            if (!StringLiteral(&text)) return false;
            // Each string becomes a resource of its own, without a closing zero and without
            // padding, so its length is just the size of its bytes.
            if (!Add(Resource{kStringType, static_cast<int32_t>(id), {}, {text.begin(), text.end()}, file_, at.line}, at))
                return false;
        }
        Take();
        return true;
    }

    // A resource's id (a number) or name (a string literal of letters,
    // digits and _, kept in upper case; the id is then 0).
    bool IdOrName(int64_t* id, std::string* name) {
        name->clear();
        // Only a quoted string is a name; a bare word is looked up as a defined number. The name
        // is cleared first because the numeric path leaves it empty, which is what marks a
        // numbered resource.
        if (Peek().kind != TokenKind::kString) return Number(0, 0xFFFF, id);
        const Token& at = Peek();
        std::string text;
        if (!StringLiteral(&text)) return false;
        if (text.empty() || text.size() > kMaxResourceName)
            return Fail(at, "a resource name has 1 to " + std::to_string(kMaxResourceName) + " characters");
        for (char c : text) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                return Fail(at, "a resource name is made of letters, digits and _: \"" + text + "\"");
            *name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        *id = 0;
        return true;
    }

    bool Add(Resource resource, const Token& at) {
        for (const Resource& other : into_->resources) {
            // All three parts must match. Number 0 and a named resource share id 0 but differ in
            // name, so they can stand side by side. As names are in upper case by now, "Main" and
            // "MAIN" collide. Resources from included files are compared too.
            if (other.type == resource.type && other.id == resource.id && other.name == resource.name)
                return Fail(at, resource.type + " " +
                                    (resource.name.empty() ? std::to_string(resource.id) : "\"" + resource.name + "\"") +
                                    " is already defined at " + other.file + ":" + std::to_string(other.line));
        }
        into_->resources.push_back(std::move(resource));
        return true;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    const std::string& file_;
    CompiledResources* into_;
    int64_t defaultAlignment_ = 1;
    SourceError error_;
};

}  // namespace

// Results are added to what the target already holds, which is how included files share names and
// resources. After a failure the target keeps the items added before it, so a caller should drop
// it.
bool CompileSource(const std::string& source, const std::string& file, CompiledResources* into, SourceError* error) {
    std::vector<Token> tokens;
    if (!Tokenize(source, file, &tokens, error)) return false;
    return Compiler(std::move(tokens), file, into).Run(error);
}

}  // namespace vtrc
