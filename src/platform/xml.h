// XML documents read whole (the platform's DOM, read-only): elements are found by name among a
// parent's children, attributes by name, and a missing attribute is told from an empty one.
// The text's encoding comes from a byte-order mark or from the XML declaration (UTF-8 when
// neither names one); GBK and its relatives are understood. A document that is not well formed,
// or whose encoding is unknown or does not decode cleanly, loads as nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class XmlElement {
 public:
  XmlElement();
  ~XmlElement();
  XmlElement(const XmlElement& other);
  XmlElement& operator=(const XmlElement& other);

  // True for "no such element".
  bool IsNull() const;
  std::string Name() const;
  // The first child element with that name; a null element when there is none.
  XmlElement FirstChild(const std::string& name) const;
  // Every child element, in document order.
  std::vector<XmlElement> Children() const;
  // The attribute's value; nullopt when the element has no such attribute ("" when it is empty).
  std::optional<std::string> Attribute(const std::string& name) const;
  // The element's text content.
  std::string Text() const;

  struct Impl;

 private:
  friend class XmlDocument;
  std::unique_ptr<Impl> impl_;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the document with the one in the bytes; false (and an empty document) when it
  // cannot be read. Error() then says why.
  bool Load(const std::vector<uint8_t>& bytes);
  // The same from a file (a path may be written with "\"); a missing or unreadable file is an
  // empty document (false).
  bool LoadFile(const std::string& path);
  // The document element; null when the document is empty.
  XmlElement DocumentElement() const;
  const std::string& Error() const { return error_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace platform
