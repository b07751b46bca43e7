/*
 * Serves scripted HTTP/1.1 replies on a loopback socket, optionally over TLS with a certificate
 * generated in memory. For each connection Serve does the handshake if there is one, reads a
 * request up to its Content-Length, records it, asks the handler for a reply and then closes or
 * holds the socket. The recorded requests are shared with the test's thread and guarded by the
 * mutex. The certificate and TLS setup must be complete before Run, since Serve relies on them.
 */
#include "testkit/HttpTestServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testkit {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string BioText(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  // The pointer leads into the BIO's own memory, so the text is copied before the BIO is freed.
  return std::string(data, static_cast<size_t>(size));
}

// Turns an OpenSSL free function into a stateless unique_ptr deleter, so these objects are also
// released when Require throws.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

}  // namespace

// Builds an EC key and a certificate that names itself as issuer and is signed with its own key,
// so a client can trust it directly as a CA. Returns both as PEM text.
TestCertificate TestCertificate::Generate(const std::vector<std::string>& dnsNames,
                                          const std::vector<std::string>& ipAddresses) {
  KeyPtr key(EVP_EC_gen("P-256"));
  Require(key != nullptr, "no key");
  CertPtr cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, which extensions need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Valid from an hour ago until a day from now, in seconds, which tolerates a small clock
  // difference.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("doredazi test"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  std::string alternatives;
  for (auto& d : dnsNames) alternatives += (alternatives.empty() ? "DNS:" : ",DNS:") + d;
  for (auto& ip : ipAddresses) alternatives += (alternatives.empty() ? "IP:" : ",IP:") + ip;
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
  for (auto [id, value] :
       {std::pair{NID_subject_alt_name, alternatives.c_str()}, std::pair{NID_basic_constraints, "critical,CA:TRUE"},
        std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    Require(extension != nullptr, "bad extension");
    X509_add_ext(cert.get(), extension, -1);
    X509_EXTENSION_free(extension);
  }
  // Signing comes last because the signature covers the names, dates and extensions set above.
  Require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "cannot sign");

  TestCertificate out;
  BioPtr certBio(BIO_new(BIO_s_mem())), keyBio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(certBio.get(), cert.get());
  PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  out.certificatePem = BioText(certBio.get());
  out.privateKeyPem = BioText(keyBio.get());
  return out;
}

std::string TestCertificate::WriteCertificate(const std::filesystem::path& file) const {
  std::ofstream(file) << certificatePem;
  return file.string();
}

// Of several headers with the same name, the first one received is returned.
std::optional<std::string> HttpExchange::Header(const std::string& name) const {
  for (auto& [key, value] : headers)
    if (Lower(key) == Lower(name)) return value;
  return std::nullopt;
}

struct HttpTestServer::Tls {
  SSL_CTX* context = nullptr;
  explicit Tls(const TestCertificate& certificate) {
    context = SSL_CTX_new(TLS_server_method());
    BioPtr certBio(
        BIO_new_mem_buf(certificate.certificatePem.data(), static_cast<int>(certificate.certificatePem.size())));
    BioPtr keyBio(
        BIO_new_mem_buf(certificate.privateKeyPem.data(), static_cast<int>(certificate.privateKeyPem.size())));
    CertPtr cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    // The context takes its own references to the certificate and key, so the local owners may
    // free theirs.
    Require(context && cert && key && SSL_CTX_use_certificate(context, cert.get()) == 1 &&
                SSL_CTX_use_PrivateKey(context, key.get()) == 1,
            "cannot serve TLS");
  }
  ~Tls() { SSL_CTX_free(context); }
};

HttpTestServer::HttpTestServer(Handler handler, std::optional<TestCertificate> tls, std::string host, uint16_t port)
    : LoopbackServer(Kind::Tcp, std::move(host), port), handler_(std::move(handler)) {
  // Set before Run, because Serve chooses between TLS and plain by this pointer.
  if (tls) tls_ = std::make_unique<Tls>(*tls);
  Run();
}

// Stops serving while the handler, the TLS context and the request list still exist, as members
// are destroyed after this body.
HttpTestServer::~HttpTestServer() { Stop(); }

std::string HttpTestServer::url(const std::string& path, bool byName) const {
  // A colon marks an IPv6 address, which a URL needs in brackets: "::1" becomes "[::1]".
  std::string where = byName ? "localhost" : (host().find(':') != std::string::npos ? "[" + host() + "]" : host());
  return std::string(tls_ ? "https" : "http") + "://" + where + ":" + std::to_string(port()) + path;
}

std::vector<HttpExchange> HttpTestServer::requests() const {
  // Returns a copy made under the lock, so a caller can walk it while Serve adds more.
  std::lock_guard lock(mutex_);
  return requests_;
}

// Handles one connection and gives up `fd` on each path: it is either closed here or passed to
// Hold.
void HttpTestServer::Serve(int fd) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->context);
    SSL_set_fd(ssl, fd);
    // Ten seconds at most for each receive, so a client that connects and says nothing cannot
    // block the handshake forever.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (SSL_accept(ssl) != 1) {  // a client that refused the certificate
      SSL_free(ssl);
      ::close(fd);
      return;
    }
  }
  auto read = [&](char* buffer, int size) -> int {
    // Bytes that OpenSSL has already decrypted no longer make the socket readable, so waiting is
    // skipped while some are pending.
    if (ssl && SSL_pending(ssl) == 0 && !WaitReadable(fd)) return -1;
    if (!ssl && !WaitReadable(fd)) return -1;
    return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(::recv(fd, buffer, static_cast<size_t>(size), 0));
  };
  auto write = [&](const std::string& data) {
    if (ssl)
      SSL_write(ssl, data.data(), static_cast<int>(data.size()));
    else [[maybe_unused]]
      ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
  };
  auto finish = [&](bool hold) {
    if (hold) {
      Hold(fd);  // the TLS session is dropped; the socket stays open and silent
      if (ssl) SSL_free(ssl);
      return;
    }
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    ::close(fd);
  };

  std::string received;
  char buffer[4096];
  size_t headerEnd;
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
    int got = read(buffer, sizeof buffer);
    // A connection that ends before the blank line is dropped without being recorded or reaching
    // the handler.
    if (got <= 0) return finish(false);
    received.append(buffer, static_cast<size_t>(got));
  }
  HttpExchange exchange;
  std::istringstream head(received.substr(0, headerEnd));
  std::string line;
  std::getline(head, line);
  std::istringstream requestLine(line);
  requestLine >> exchange.method >> exchange.target;
  // Stays 0 without a Content-Length header; the body is then whatever arrived along with the
  // headers.
  size_t contentLength = 0;
  while (std::getline(head, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    exchange.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    if (Lower(Trim(line.substr(0, colon))) == "content-length")
      contentLength = std::stoul(Trim(line.substr(colon + 1)));
  }
  // Skips the four bytes of the blank line. The same reads may already have brought part of the
  // body, so the loop below fetches only the rest.
  exchange.body = received.substr(headerEnd + 4);
  while (exchange.body.size() < contentLength) {
    int got = read(buffer, sizeof buffer);
    // A body cut short is still recorded and handed to the handler as far as it came.
    if (got <= 0) break;
    exchange.body.append(buffer, static_cast<size_t>(got));
  }
  {
    // The lock ends before the handler runs, so a handler may call requests() without deadlock and
    // will find the current request there.
    std::lock_guard lock(mutex_);
    requests_.push_back(exchange);
  }
  HttpReply reply = handler_(exchange);
  if (reply.behaviour == HttpReply::Behaviour::Silence) return finish(true);
  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
  for (auto& [name, value] : reply.headers) response += name + ": " + value + "\r\n";
  // A stalled reply promises 1024 bytes more than it sends: "abc" is announced as 1027, so the
  // client keeps waiting on the held socket.
  size_t announced = reply.behaviour == HttpReply::Behaviour::Stall ? reply.body.size() + 1024 : reply.body.size();
  response += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + reply.body;
  write(response);
  finish(reply.behaviour == HttpReply::Behaviour::Stall);
}

}  // namespace testkit
