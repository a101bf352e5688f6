// The resource image writer: header, sorted directory, aligned data.
#include "image_writer.h"

#include <algorithm>
#include <cstring>

#include "kernel/resource_image.h"

namespace vtrc {

namespace {

// Lays compiled resources out as one byte vector: a header, a fixed-size directory entry per
// resource, the module texts, the aligned data and last the resource names. Header and directory
// are reserved as zeros first and filled in as offsets become known. An append may move the
// vector's storage, so a pointer into it holds only until the next one.
void AlignTo(std::vector<uint8_t>* image, size_t alignment) {
    while (image->size() % alignment != 0) image->push_back(0);
}

// Appends a zero-terminated text and returns its offset (0 for no text).
uint32_t AppendText(std::vector<uint8_t>* image, const std::string& text) {
    // Offset 0 is where the header's magic sits, so it can't be the place of a real text and is
    // free to mean none.
    if (text.empty()) return 0;
    const auto offset = static_cast<uint32_t>(image->size());
    image->insert(image->end(), text.begin(), text.end());
    image->push_back(0);
    return offset;
}

}  // namespace

std::vector<uint8_t> BuildImage(const CompiledResources& compiled) {
    namespace ri = resource_image;
    std::vector<const Resource*> sorted;
    for (const Resource& r : compiled.resources) sorted.push_back(&r);
    // The kernel's order: by type, the numbered by id, then the named by name.
    std::sort(sorted.begin(), sorted.end(), [](const Resource* a, const Resource* b) {
        // Within one type, ids 2 and 10 come before the name "ABOUT", since an empty name marks a
        // numbered resource.
        if (a->type != b->type) return a->type < b->type;
        if (a->name.empty() != b->name.empty()) return a->name.empty();
        return a->name.empty() ? a->id < b->id : a->name < b->name;
    });

    std::vector<uint8_t> image(ri::kHeaderSize + ri::kEntrySize * sorted.size(), 0);
    std::memcpy(image.data(), ri::kMagic, sizeof ri::kMagic);
    ri::WriteU32(image.data() + ri::kCountOffset, static_cast<uint32_t>(sorted.size()));
    // Both texts are appended before their offsets are written, because the header's address may
    // change with each append.
    const uint32_t name = AppendText(&image, compiled.moduleName);
    const uint32_t description = AppendText(&image, compiled.description);
    ri::WriteU32(image.data() + ri::kModuleNameOffset, name);
    ri::WriteU32(image.data() + ri::kDescriptionOffset, description);

    for (size_t i = 0; i < sorted.size(); ++i) {
        const Resource& r = *sorted[i];
        AlignTo(&image, ri::kDataAlignment);
        // Taken after the padding and used up before the data is inserted, as either can move the
        // storage.
        uint8_t* entry = image.data() + ri::kHeaderSize + ri::kEntrySize * i;
        // A shorter type name keeps the zeros already there; one that fills the field has no
        // terminator.
        std::memcpy(entry, r.type.data(), std::min<size_t>(r.type.size(), ri::kTypeNameSize));
        ri::WriteU32(entry + ri::kEntryIdOffset, static_cast<uint32_t>(r.id));
        ri::WriteU32(entry + ri::kEntryDataOffset, static_cast<uint32_t>(image.size()));
        ri::WriteU32(entry + ri::kEntrySizeOffset, static_cast<uint32_t>(r.bytes.size()));
        image.insert(image.end(), r.bytes.begin(), r.bytes.end());
    }
    // The names follow the data (appending moves the directory, so each
    // entry is found again).
    for (size_t i = 0; i < sorted.size(); ++i) {
        const uint32_t at = AppendText(&image, sorted[i]->name);
        ri::WriteU32(image.data() + ri::kHeaderSize + ri::kEntrySize * i + ri::kEntryNameOffset, at);
    }
    return image;
}

}  // namespace vtrc

namespace vtrc {

// The image is replaced only on success; on failure it keeps its old content.
bool CompileToImage(const std::string& source, const std::string& file, std::vector<uint8_t>* image,
                    SourceError* error) {
    CompiledResources compiled;
    if (!CompileSource(source, file, &compiled, error)) return false;
    *image = BuildImage(compiled);
    return true;
}

}  // namespace vtrc
