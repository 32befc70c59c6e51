#pragma once

#include <pugixml.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Field.h"
#include "services/xml/XmlError.h"
#include "services/xml/XmlFieldKind.h"
#include "services/xml/XmlLeafText.h"
#include "services/xml/XmlTypeName.h"

namespace services {

enum class XmlReadMode {
    // A missing element leaves its field at the default value; elements that name no field are
    // skipped.
    Lenient,
    // For files coming back from people: every element must be there (a text may be left out:
    // that is an absent text), and an element that names no field, or names one twice, or an
    // attribute (other than a namespace declaration) is an error.
    Strict,
};

// Converts records to XML and back through their field tables. The root element is named after
// the record type, each field that does not carry the xmlIgnore mark is a child element named
// after the field, in declaration order; an array holds one element per item, named after the
// item's record type; a nested record holds its own fields. Failures throw XmlError.
class XmlSerializer {
public:
    // `omitFields` names fields of the root record to leave out (a reader gives them their
    // default value).
    template <engine::Reflected T>
    static std::string Serialize(const T& value, const std::vector<std::string>& omitFields = {});

    // Not well-formed XML is an error in either mode: a reference to an entity that XML does not
    // predefine, a character reference to a character XML cannot carry (&#0;), text after the
    // root element; so is a document type declaration, since its entities are not expanded.
    // With `current` (Strict mode), a text that `current` holds must have its element, empty or
    // not: an element left out would read as no text and erase it.
    // Elements nested deeper than kMaxDepth (counting the root) are refused, with the line.
    // `keptAttributes` names attributes that Strict mode lets through because the caller reads
    // them itself.
    template <engine::Reflected T>
    static T Deserialize(std::string_view xml, XmlReadMode mode = XmlReadMode::Lenient,
                         const T* current = nullptr,
                         const std::vector<std::string_view>& keptAttributes = {});

    static constexpr std::size_t kMaxDepth = 64;

    // Parses `xml` as Deserialize does (the same checks, up to the root element's name) into
    // `document`, and returns the root; throws XmlError.
    static pugi::xml_node Parse(pugi::xml_document& document, std::string_view xml,
                                std::string_view rootName);

private:
    // A record path such as "XmlPack.datas[2].clearScript" for error messages; Scope adds a
    // part and takes it off again.
    class Path {
    public:
        explicit Path(std::string_view root) : text_(root) {}
        [[nodiscard]] const std::string& text() const { return text_; }

        class Scope {
        public:
            Scope(Path& path, std::string_view part, bool isIndex = false);
            ~Scope();
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

        private:
            Path& path_;
            std::size_t size_;
        };

    private:
        std::string text_;
    };

    struct Reader {
        XmlReadMode mode;
        std::string_view source;
        Path path;
        std::vector<std::string_view> keptAttributes;
    };

    template <class T>
    static void WriteFields(pugi::xml_node node, const T& value, Path& path,
                            const std::vector<std::string>& omitFields = {});
    template <class T>
    static void WriteValue(pugi::xml_node parent, std::string_view name, const T& value,
                           Path& path);
    // `current` (may be null) is the record's value now, for the texts that must not be lost.
    template <class T>
    static void ReadFields(pugi::xml_node node, T& out, Reader& reader, const T* current);
    template <class T>
    static void ReadValue(pugi::xml_node node, T& out, Reader& reader, const T* current);

    template <class T>
    static std::vector<std::string_view> ElementNames();

    // Non-template parts, in XmlSerializer.cpp.
    static pugi::xml_node AppendRoot(pugi::xml_document& document, std::string_view name);
    static pugi::xml_node AppendElement(pugi::xml_node parent, std::string_view name);
    static void SetText(pugi::xml_node node, std::string_view text, const Path& path);
    static std::string Save(const pugi::xml_document& document);
    static std::string ReadText(pugi::xml_node node, const Reader& reader);
    static void CheckChildren(pugi::xml_node node, const std::vector<std::string_view>& names,
                              const Reader& reader);
    static void CheckItems(pugi::xml_node node, std::string_view itemName, const Reader& reader);
    static void CheckNoAttributes(pugi::xml_node root, const Reader& reader);
    static void CheckCharacters(pugi::xml_node node, const Reader& reader, std::string_view raw);
    [[noreturn]] static void Fail(pugi::xml_node node, const Reader& reader,
                                  const std::string& what);
    [[noreturn]] static void FailMissing(pugi::xml_node parent, std::string_view name,
                                         const Reader& reader, bool holdsText = false);
    [[noreturn]] static void FailValue(pugi::xml_node node, const Reader& reader,
                                       std::string_view text, std::string_view what);
    static std::size_t LineOf(pugi::xml_node node, std::string_view source);
};

template <engine::Reflected T>
std::string XmlSerializer::Serialize(const T& value, const std::vector<std::string>& omitFields) {
    static_assert(XmlNamed<T>, "a record converted to XML needs an XML name: HM_XML_RECORD(Type)");
    const std::string_view rootName = XmlTypeName<T>::value;
    pugi::xml_document document;
    pugi::xml_node root = AppendRoot(document, rootName);
    Path path(rootName);
    WriteFields(root, value, path, omitFields);
    return Save(document);
}

template <engine::Reflected T>
T XmlSerializer::Deserialize(std::string_view xml, XmlReadMode mode, const T* current,
                             const std::vector<std::string_view>& keptAttributes) {
    static_assert(XmlNamed<T>, "a record read from XML needs an XML name: HM_XML_RECORD(Type)");
    static_assert(std::default_initializable<T>, "a record read from XML needs a default value");
    const std::string_view rootName = XmlTypeName<T>::value;
    pugi::xml_document document;
    const pugi::xml_node root = Parse(document, xml, rootName);
    Reader reader{mode, xml, Path(rootName), keptAttributes};
    if (mode == XmlReadMode::Strict) {
        CheckNoAttributes(root, reader);
    }
    T out{};
    ReadFields(root, out, reader, mode == XmlReadMode::Strict ? current : nullptr);
    return out;
}

template <class T>
void XmlSerializer::WriteFields(pugi::xml_node node, const T& value, Path& path,
                                const std::vector<std::string>& omitFields) {
    ForEachXmlField<T>([&](auto index) {
        constexpr auto field = kXmlFieldAt<T, decltype(index)::value>;
        if constexpr (!field.marks.xmlIgnore) {
            using Type = typename std::remove_cvref_t<decltype(field)>::Type;
            XmlCheckFieldType<Type>();
            if (std::find(omitFields.begin(), omitFields.end(), field.name) != omitFields.end()) {
                return;
            }
            const Path::Scope scope(path, field.name);
            WriteValue(node, field.name, field.Get(value), path);
        }
    });
}

template <class T>
void XmlSerializer::WriteValue(pugi::xml_node parent, std::string_view name, const T& value,
                               Path& path) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value) {
            SetText(AppendElement(parent, name), *value, path);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        SetText(AppendElement(parent, name), value, path);
    } else if constexpr (std::is_same_v<T, bool>) {
        SetText(AppendElement(parent, name), XmlLeafText::FormatBool(value), path);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        SetText(AppendElement(parent, name), XmlLeafText::FormatInt(value), path);
    } else if constexpr (std::is_same_v<T, float>) {
        SetText(AppendElement(parent, name), XmlLeafText::FormatFloat(value), path);
    } else if constexpr (engine::NamedEnum<T>) {
        const std::string_view valueName = engine::EnumToName(value);
        if (valueName.empty()) {
            throw XmlError(path.text() + ": the value " +
                           std::to_string(static_cast<long long>(value)) +
                           " has no name in its enumeration");
        }
        SetText(AppendElement(parent, name), valueName, path);
    } else if constexpr (XmlArray<T>) {
        using Item = typename XmlArrayTraits<T>::Item;
        const pugi::xml_node array = AppendElement(parent, name);
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Path::Scope scope(path, std::to_string(i), true);
            WriteFields(AppendElement(array, XmlTypeName<Item>::value), value[i], path);
        }
    } else if constexpr (XmlNested<T>) {
        WriteFields(AppendElement(parent, name), value, path);
    }
}

template <class T>
std::vector<std::string_view> XmlSerializer::ElementNames() {
    std::vector<std::string_view> names;
    ForEachXmlField<T>([&](auto index) {
        constexpr auto field = kXmlFieldAt<T, decltype(index)::value>;
        if constexpr (!field.marks.xmlIgnore) {
            names.push_back(field.name);
        }
    });
    return names;
}

template <class T>
void XmlSerializer::ReadFields(pugi::xml_node node, T& out, Reader& reader, const T* current) {
    if (reader.mode == XmlReadMode::Strict) {
        CheckChildren(node, ElementNames<T>(), reader);
    }
    ForEachXmlField<T>([&](auto index) {
        constexpr auto field = kXmlFieldAt<T, decltype(index)::value>;
        if constexpr (!field.marks.xmlIgnore) {
            using Type = typename std::remove_cvref_t<decltype(field)>::Type;
            XmlCheckFieldType<Type>();
            const std::string name(field.name);
            const pugi::xml_node child = node.child(name.c_str());
            const Type* now = current == nullptr ? nullptr : &field.Get(*current);
            if (!child) {
                // An absent text is written as no element at all; but where there is a text
                // now, the element was dropped.
                if constexpr (std::is_same_v<Type, std::optional<std::string>>) {
                    if (now != nullptr && now->has_value()) {
                        FailMissing(node, field.name, reader, true);
                    }
                } else if (reader.mode == XmlReadMode::Strict) {
                    FailMissing(node, field.name, reader);
                }
                return;
            }
            const Path::Scope scope(reader.path, field.name);
            ReadValue(child, field.Get(out), reader, now);
        }
    });
}

template <class T>
void XmlSerializer::ReadValue(pugi::xml_node node, T& out, Reader& reader,
                              [[maybe_unused]] const T* current) {
    if constexpr (XmlText<T>) {
        out = ReadText(node, reader);
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::string text = ReadText(node, reader);
        const auto value = XmlLeafText::ParseBool(text);
        if (!value) {
            FailValue(node, reader, text, "true or false");
        }
        out = *value;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        const std::string text = ReadText(node, reader);
        const auto value = XmlLeafText::ParseInt(text);
        if (!value) {
            FailValue(node, reader, text, "a 32-bit integer");
        }
        out = *value;
    } else if constexpr (std::is_same_v<T, float>) {
        const std::string text = ReadText(node, reader);
        const auto value = XmlLeafText::ParseFloat(text);
        if (!value) {
            FailValue(node, reader, text, "a float");
        }
        out = *value;
    } else if constexpr (engine::NamedEnum<T>) {
        const std::string text = ReadText(node, reader);
        const auto value = engine::EnumFromName<T>(XmlLeafText::Trim(text));
        if (!value) {
            std::string names;
            for (const std::string_view n : engine::EnumNames<T>::names) {
                names += names.empty() ? "" : ", ";
                names += n;
            }
            FailValue(node, reader, text, "one of " + names);
        }
        out = *value;
    } else if constexpr (XmlArray<T>) {
        using Item = typename XmlArrayTraits<T>::Item;
        const std::string itemName(XmlTypeName<Item>::value);
        if (reader.mode == XmlReadMode::Strict) {
            CheckItems(node, itemName, reader);
        }
        out.clear();
        for (const pugi::xml_node child : node.children(itemName.c_str())) {
            const Path::Scope scope(reader.path, std::to_string(out.size()), true);
            const Item* now = current != nullptr && out.size() < current->size()
                                  ? &(*current)[out.size()]
                                  : nullptr;
            Item item{};
            ReadFields(child, item, reader, now);
            out.push_back(std::move(item));
        }
    } else if constexpr (XmlNested<T>) {
        ReadFields(node, out, reader, current);
    }
}

}  // namespace services
