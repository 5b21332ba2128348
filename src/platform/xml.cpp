/*
 * Wraps a Qt DOM tree behind two handle classes: XmlDocument owns the parsed QDomDocument, and
 * each XmlElement holds a QDomElement that refers into it. Load picks a decoder from a byte-order
 * mark, then from the declaration's encoding, then falls back to UTF-8, decodes the whole buffer
 * and hands the text to the DOM parser. LoadFile checks the size and reads the file before calling
 * Load. A failure returns false and leaves the reason in the error text.
 */
#include "platform/xml.h"

#include "platform/services.h"

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace platform {

struct XmlElement::Impl {
  QDomElement e;
};

XmlElement::XmlElement() : impl_(std::make_unique<Impl>()) {}
XmlElement::~XmlElement() = default;
// The copy gets its own Impl, but QDomElement is a shared handle, so both copies still refer to
// the same node.
XmlElement::XmlElement(const XmlElement& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
XmlElement& XmlElement::operator=(const XmlElement& other) {
  *impl_ = *other.impl_;
  return *this;
}

bool XmlElement::IsNull() const { return impl_->e.isNull(); }
std::string XmlElement::Name() const { return impl_->e.tagName().toStdString(); }

XmlElement XmlElement::FirstChild(const std::string& name) const {
  XmlElement c;
  // On a null element the child stays null, so a chain of FirstChild calls down a missing path
  // ends in a null element.
  if (!impl_->e.isNull()) c.impl_->e = impl_->e.firstChildElement(QString::fromStdString(name));
  return c;
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  for (QDomElement c = impl_->e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    XmlElement x;
    x.impl_->e = c;
    out.push_back(x);
  }
  return out;
}

std::optional<std::string> XmlElement::Attribute(const std::string& name) const {
  const QString n = QString::fromStdString(name);
  // hasAttribute tells a missing attribute apart from an empty one, since attribute() returns ""
  // for both.
  if (impl_->e.isNull() || !impl_->e.hasAttribute(n)) return std::nullopt;
  return impl_->e.attribute(n).toStdString();
}

std::string XmlElement::Text() const { return impl_->e.text().toStdString(); }

struct XmlDocument::Impl {
  QDomDocument doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

namespace {

// The encoding named by the XML declaration at the start of the bytes, "" when none is named.
// The declaration is ASCII in every encoding this reads (no UTF-16 without a mark).
QByteArray DeclaredEncoding(const QByteArray& bytes) {
  // Only a declaration at byte 0 counts, so leading whitespace means UTF-8.
  if (!bytes.startsWith("<?xml")) return {};
  const qsizetype end = bytes.indexOf("?>");
  if (end < 0) return {};
  static const QRegularExpression re(R"(encoding\s*=\s*["']([A-Za-z0-9._\-]+)["'])");
  // Latin-1 maps each byte to one character, so the ASCII declaration reads the same in any
  // encoding; encoding='GBK' captures GBK.
  const auto m = re.match(QString::fromLatin1(bytes.left(end)));
  return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

}  // namespace

bool XmlDocument::Load(const std::vector<uint8_t>& bytes) {
  // Resetting first means every early return leaves no stale tree or error.
  impl_->doc = QDomDocument();
  error_.clear();
  QByteArray raw(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  // The text is decoded here, so that the parser never guesses: a mark first, then the
  // declaration, then UTF-8.
  QStringDecoder dec;
  if (raw.startsWith("\xEF\xBB\xBF")) {
    dec = QStringDecoder(QStringConverter::Utf8);
    raw.remove(0, 3);
  } else if (raw.startsWith("\xFF\xFE")) {
    dec = QStringDecoder(QStringConverter::Utf16LE);
    raw.remove(0, 2);
  } else if (raw.startsWith("\xFE\xFF")) {
    dec = QStringDecoder(QStringConverter::Utf16BE);
    raw.remove(0, 2);
  } else {
    const QByteArray name = DeclaredEncoding(raw);
    dec = name.isEmpty() ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder(name.constData());
    // An encoding name that Qt does not know gives an invalid decoder.
    if (!dec.isValid()) {
      error_ = "unknown encoding " + name.toStdString();
      return false;
    }
  }
  const QString text = dec.decode(raw);
  // A single undecodable sequence rejects the whole document.
  if (dec.hasError()) {
    error_ = "bytes that the document's encoding cannot decode";
    return false;
  }
  QString msg;
  int line = 0, col = 0;
  if (!impl_->doc.setContent(text, &msg, &line, &col)) {
    // Drops any partly built tree.
    impl_->doc = QDomDocument();
    error_ = msg.toStdString() + " at line " + std::to_string(line) + ", column " + std::to_string(col);
    return false;
  }
  if (impl_->doc.documentElement().isNull()) {
    error_ = "no document element";
    return false;
  }
  return true;
}

bool XmlDocument::LoadFile(const std::string& path) {
  QFile f(QString::fromStdString(MapPath(path)));
  if (!f.open(QIODevice::ReadOnly)) {
    impl_->doc = QDomDocument();
    error_ = "cannot read " + path;
    return false;
  }
  // A document of this client is a few kilobytes; a huge file is not one of them.
  constexpr qint64 kMaxBytes = 16 << 20;
  if (f.size() > kMaxBytes) {
    impl_->doc = QDomDocument();
    error_ = path + " is larger than 16 MiB";
    return false;
  }
  const QByteArray b = f.readAll();
  return Load(std::vector<uint8_t>(b.begin(), b.end()));
}

XmlElement XmlDocument::DocumentElement() const {
  XmlElement e;
  e.impl_->e = impl_->doc.documentElement();
  return e;
}

}  // namespace platform
