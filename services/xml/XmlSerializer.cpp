#include "services/xml/XmlSerializer.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace services {
namespace {

std::size_t LineOfOffset(std::string_view source, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    const auto end = std::min(source.size(), static_cast<std::size_t>(offset));
    return 1 + static_cast<std::size_t>(std::count(
                   source.begin(), source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

bool IsBlank(const char* text) {
    return XmlLeafText::Trim(text).empty();
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// "the control character U+0001" or "the character U+FFFE", for a character XML cannot carry.
std::string ForbiddenCharName(unsigned code) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", code);
    return std::string(code < 0x20 ? "the control character U+" : "the character U+") + hex;
}

// The start of a text in double quotes, for messages about long texts.
std::string QuotedStart(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

}  // namespace

XmlSerializer::Path::Scope::Scope(Path& path, std::string_view part, bool isIndex)
    : path_(path), size_(path.text_.size()) {
    if (isIndex) {
        path_.text_ += "[";
        path_.text_ += part;
        path_.text_ += "]";
    } else {
        path_.text_ += ".";
        path_.text_ += part;
    }
}

XmlSerializer::Path::Scope::~Scope() {
    path_.text_.resize(size_);
}

pugi::xml_node XmlSerializer::AppendRoot(pugi::xml_document& document, std::string_view name) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    return AppendElement(document, name);
}

pugi::xml_node XmlSerializer::AppendElement(pugi::xml_node parent, std::string_view name) {
    return parent.append_child(std::string(name).c_str());
}

void XmlSerializer::SetText(pugi::xml_node node, std::string_view text, const Path& path) {
    if (const auto bad = XmlLeafText::FirstForbiddenChar(text)) {
        throw XmlError(path.text() + ": the text holds " + ForbiddenCharName(*bad) +
                       ", which XML cannot carry");
    }
    if (!text.empty()) {
        node.text().set(text.data(), text.size());
    }
}

std::string XmlSerializer::Save(const pugi::xml_document& document) {
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // A reader turns a raw carriage return into a line feed, so the ones in texts are written as
    // character references. The writer's own line breaks are line feeds, so every carriage
    // return in the output comes from a text.
    std::string out;
    out.reserve(writer.text.size());
    for (const char c : writer.text) {
        if (c == '\r') {
            out += "&#13;";
        } else {
            out += c;
        }
    }
    return out;
}

pugi::xml_node XmlSerializer::Parse(pugi::xml_document& document, std::string_view xml,
                                    std::string_view rootName) {
    if (XmlLeafText::Trim(xml).empty()) {
        throw XmlError("the XML text is empty");
    }
    // White space inside elements is kept, so that a text of spaces reads back as written.
    // References are expanded by ReadText, which refuses what XML does not define (the parser
    // would keep an unknown entity as text and cut a text at &#0;). Text outside the root and a
    // document type declaration are kept so that they can be refused.
    constexpr unsigned kFlags =
        (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment | pugi::parse_doctype) &
        ~pugi::parse_escapes;
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), kFlags, pugi::encoding_utf8);
    if (!result) {
        throw XmlError(std::string("malformed XML: ") + result.description(),
                       LineOfOffset(xml, result.offset));
    }
    // The readers below walk the tree recursively; a file nested deeper than any record is
    // refused first, so that no input can exhaust the stack. The walk here keeps its own path.
    std::size_t depth = 0;  // of `node`'s parent; the document is 0
    for (pugi::xml_node node = document.first_child(); node;) {
        if (node.type() == pugi::node_element && depth + 1 > kMaxDepth) {
            throw XmlError("the elements are nested more than " + std::to_string(kMaxDepth) +
                               " deep, deeper than any record",
                           LineOf(node, xml));
        }
        if (node.first_child()) {
            ++depth;
            node = node.first_child();
            continue;
        }
        while (!node.next_sibling() && depth > 0) {
            node = node.parent();
            --depth;
        }
        node = node.next_sibling();
    }
    pugi::xml_node root;
    for (const pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_element) {
            if (root) {
                throw XmlError(
                    "malformed XML: a second root element <" + std::string(child.name()) + ">",
                    LineOf(child, xml));
            }
            root = child;
        } else if (IsText(child) && !IsBlank(child.value())) {
            throw XmlError("malformed XML: text outside the root element", LineOf(child, xml));
        } else if (child.type() == pugi::node_doctype) {
            throw XmlError(
                "a document type declaration (<!DOCTYPE ...>) is not accepted: the entities it "
                "declares would not be expanded",
                LineOf(child, xml));
        }
    }
    if (!root) {
        throw XmlError("malformed XML: no root element");
    }
    if (root.name() != rootName) {
        throw XmlError("the root element is <" + std::string(root.name()) + ">, expected <" +
                           std::string(rootName) + ">",
                       LineOf(root, xml));
    }
    return root;
}

std::string XmlSerializer::ReadText(pugi::xml_node node, const Reader& reader) {
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_cdata) {
            CheckCharacters(child, reader, child.value());
            text += child.value();
        } else if (child.type() == pugi::node_pcdata) {
            CheckCharacters(child, reader, child.value());
            const engine::Result<std::string> expanded =
                XmlLeafText::ExpandReferences(child.value());
            if (!expanded) {
                Fail(child, reader, "malformed XML: " + expanded.error());
            }
            text += *expanded;
        } else if (child.type() == pugi::node_element) {
            Fail(child, reader,
                 '<' + std::string(node.name()) + "> holds the element <" + child.name() +
                     ">, but a text holds no markup (write < as &lt;)");
        }
    }
    return text;
}

void XmlSerializer::CheckChildren(pugi::xml_node node, const std::vector<std::string_view>& names,
                                  const Reader& reader) {
    std::vector<std::string_view> seen;
    for (const pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            if (!IsBlank(child.value())) {
                Fail(child, reader,
                     "text " + QuotedStart(XmlLeafText::Trim(child.value())) +
                         " outside any field element");
            }
            continue;
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = child.name();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            Fail(child, reader, "unexpected element <" + std::string(name) + ">");
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            Fail(child, reader, "the element <" + std::string(name) + "> appears twice");
        }
        seen.push_back(name);
    }
}

void XmlSerializer::CheckItems(pugi::xml_node node, std::string_view itemName,
                               const Reader& reader) {
    for (const pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            if (!IsBlank(child.value())) {
                Fail(child, reader,
                     "text " + QuotedStart(XmlLeafText::Trim(child.value())) +
                         " outside any item element");
            }
        } else if (child.type() == pugi::node_element && child.name() != itemName) {
            Fail(child, reader,
                 "unexpected element <" + std::string(child.name()) + ">, items are <" +
                     std::string(itemName) + ">");
        }
    }
}

void XmlSerializer::CheckNoAttributes(pugi::xml_node root, const Reader& reader) {
    // Every element below the root, in document order, without recursion.
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            for (const pugi::xml_attribute attribute : node.attributes()) {
                const std::string_view name = attribute.name();
                // Namespace declarations change nothing here; writers of other platforms add
                // them. The caller may read attributes of its own.
                if (name == "xmlns" || name.starts_with("xmlns:") ||
                    std::find(reader.keptAttributes.begin(), reader.keptAttributes.end(), name) !=
                        reader.keptAttributes.end()) {
                    continue;
                }
                throw XmlError("<" + std::string(node.name()) + "> has the attribute \"" +
                                   std::string(name) + "\", but these records have none",
                               LineOf(node, reader.source));
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}

void XmlSerializer::CheckCharacters(pugi::xml_node node, const Reader& reader,
                                    std::string_view raw) {
    // A raw character XML cannot carry is refused as its character reference is: the record
    // would hold a text that no export could write again.
    if (const auto bad = XmlLeafText::FirstForbiddenChar(raw)) {
        Fail(node, reader,
             "the text holds " + ForbiddenCharName(*bad) + ", which XML cannot carry");
    }
}

void XmlSerializer::Fail(pugi::xml_node node, const Reader& reader, const std::string& what) {
    throw XmlError(reader.path.text() + ": " + what, LineOf(node, reader.source));
}

void XmlSerializer::FailMissing(pugi::xml_node parent, std::string_view name, const Reader& reader,
                                bool holdsText) {
    const std::string element(name);
    throw XmlError(reader.path.text() + ": missing element <" + element + ">" +
                       (holdsText ? ", which would erase the text it holds now (write <" + element +
                                        " /> for an empty text)"
                                  : ""),
                   LineOf(parent, reader.source));
}

void XmlSerializer::FailValue(pugi::xml_node node, const Reader& reader, std::string_view text,
                              std::string_view what) {
    throw XmlError(reader.path.text() + ": " + QuotedStart(text) + " is not " + std::string(what),
                   LineOf(node, reader.source));
}

std::size_t XmlSerializer::LineOf(pugi::xml_node node, std::string_view source) {
    std::ptrdiff_t offset = node.offset_debug();
    if (IsText(node) && offset >= 0) {
        // A text node starts with the white space before it; point at the text itself.
        const std::string_view value = node.value();
        const std::string_view trimmed = XmlLeafText::Trim(value);
        if (!trimmed.empty()) {
            offset += trimmed.data() - value.data();
        }
    }
    return LineOfOffset(source, offset);
}

}  // namespace services
