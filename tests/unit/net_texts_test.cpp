// The texts of the web client: encodings, request and reply lines, URLs and
// cache names, with the quirks that scripts see.
#include <gtest/gtest.h>

#include "net/download_cache.h"
#include "net/encodings.h"
#include "net/http_texts.h"
#include "net/url_parts.h"

namespace quorl {
namespace {

TEST(NetTexts, EscapeAndUnescape) {
  EXPECT_EQ(EscapeText("~`!#$%^&()+={}|[]\\:\";'<>?,/ az09@*-_.\t\xE9"),
            "%7E%60%21%23%24%25%5E%26%28%29%2B%3D%7B%7D%7C%5B%5D%5C%3A%22%3B%27%3C%3E%3F%2C%2F"
            " az09@*-_.\t\xE9");
  EXPECT_EQ(UnescapeText("%41%7e+%20"), "A~+ ");
  // No validation: "%G1" gives 1; a "%" at the very end reads two zero bytes
  // (16 * -48 - 48 wraps to 0xD0); bytes above 127 count as negative.
  EXPECT_EQ(UnescapeText("%G1"), "\x01");
  EXPECT_EQ(UnescapeText("ab%"), "ab\xD0");
  EXPECT_EQ(UnescapeText("%1"), "\xE0");
  EXPECT_EQ(UnescapeText("%\xFF"
                         "0"),
            "\xF0");
  EXPECT_EQ(UnescapeText("ab%00cd"), "ab");  // a decoded zero byte ends the text
  EXPECT_EQ(SpaceToPlus("a b\tc  d"), "a+b\tc++d");
  EXPECT_EQ(PlusToSpace("a+b++c "), "a b  c ");
}

TEST(NetTexts, Base64) {
  EXPECT_EQ(EncodeBase64("M") + EncodeBase64("Ma") + EncodeBase64("Man"), "TQ==TWE=TWFu");
  EXPECT_EQ(EncodeBase64("\xFF\xFE\xFD"), "//79");
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all);
  // Padding and a missing tail decode to zero bytes, which end the text.
  EXPECT_EQ(DecodeBase64("TQ=="), "M");
  EXPECT_EQ(DecodeBase64("TWFuTW"), "ManM`");
  // A line break takes a place in the group, so what follows is shifted.
  EXPECT_EQ(DecodeBase64("TWFu\nTWFu"), "Man\x01\x35\x85\xB8");
  EXPECT_EQ(DecodeBase64("TWFu\r\nTWFu"), "Man");
}

TEST(NetTexts, RequestPieces) {
  EXPECT_EQ(RequestLine("", "/a.txt"), "GET /a.txt HTTP/1.0 \r\n");
  EXPECT_EQ(RequestLine("x=1", "http://h/a"), "POST http://h/a HTTP/1.0 \r\n");
  EXPECT_EQ(HostHeader("h", 80, 80) + HostHeader("h", 443, 443), "Host: h\r\nHost: h\r\n");
  EXPECT_EQ(HostHeader("h", 80, 443), "Host: h:80\r\n");
  EXPECT_EQ(AuthorizationHeader("Aladdin", "open sesame"),
            "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n");
  EXPECT_EQ(HeaderEnd("a=1"), "\r\n\r\n");
  EXPECT_EQ(HeaderEnd("Content-Type: x\r\n\r\na=1\n"), "\r\n");
  EXPECT_TRUE(PostTextHasHostHeader("X-A: 1\r\nhOST: a\r\n\r\nbody"));
  // Only at the start of a header line; a body line is no header line.
  for (const char* text :
       {"X-Host: a\r\n", "name=Host:", "A: 1\r\n\r\nHost: a\r\n", "A: 1\n\nHost: a\n"}) {
    EXPECT_FALSE(PostTextHasHostHeader(text)) << text;
  }
  EXPECT_EQ(DumpLine("abc") + DumpLine("abc\n") + DumpLine("abc\r"), "abc\r\nabc\nabc\r");
}

TEST(NetTexts, ReplyLines) {
  EXPECT_EQ(StatusCode("HTTP/1.0 401 Unauthorized"), "401");
  EXPECT_EQ(StatusCode("HTTP/1.0"), "");
  EXPECT_EQ(ContentLength("content-length:7"), 7);
  EXPECT_EQ(ContentLength("Content-Length: 5000000000"), 5000000000);
  EXPECT_EQ(ContentLength("Content-Length: x"), 0);
  EXPECT_FALSE(ContentLength("Content-Type: text/plain"));
  EXPECT_EQ(BasicRealm("www-authenticate: BASIC Realm=\"say \"\"hi\"\"\""), "say \"hi\"");
  EXPECT_EQ(BasicRealm("WWW-Authenticate: Basic realm=plain"), "plain");
  EXPECT_EQ(BasicRealm("WWW-Authenticate: Basic"), "(Unknown Realm)");
  EXPECT_FALSE(BasicRealm("WWW-Authenticate: Digest realm=\"x\""));
  EXPECT_EQ(TransferProgressText(5120, 10240), "Got:  50% of 10.0k...");
  EXPECT_EQ(TransferProgressText(1536, 0), "Got:  1.5k...");
  EXPECT_EQ(TransferPercent(1536, -1), -1);
  EXPECT_EQ(TransferPercent(40'000'000, 50'000'000), 80);  // no overflow
}

TEST(NetTexts, UrlsProxiesAndAddresses) {
  UrlParts parts = SplitUrl("HTTP://Example.com:8080");
  EXPECT_EQ(parts.host + "|" + parts.portText + "|" + parts.path, "Example.com|8080|/");
  parts = SplitUrl("host/a:b");  // no scheme; a colon in the path is no port
  EXPECT_EQ(parts.host + "|" + parts.portText + "|" + parts.path, "host|80|/a:b");
  EXPECT_EQ(ReadPortNumber("81/x"), 81);
  EXPECT_EQ(ReadPortNumber("65535"), 65535);
  EXPECT_EQ(ReadPortNumber("abc"), 0);
  EXPECT_EQ(ReadPortNumber("65536"), -1);
  EXPECT_EQ(ReadPortNumber("99999999999999999999"), -1);

  EXPECT_FALSE(ParseProxySetting(" \t "));
  std::optional<ProxyAddress> proxy = ParseProxySetting("  Http://proxy.local:8080  ");
  EXPECT_EQ(proxy->host + ":" + std::to_string(proxy->port), "proxy.local:8080");
  proxy = ParseProxySetting("http://proxy.local/");  // without a colon the rest is the name
  EXPECT_EQ(proxy->host + ":" + std::to_string(proxy->port), "proxy.local/:80");
  EXPECT_EQ(ParseProxySetting("proxy:")->port, 0);

  EXPECT_EQ(ParseDottedAddress("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(ParseDottedAddress("255.255.255.255"), 0xFFFFFFFFu);
  for (const char* bad : {"256.0.0.1", "1.2.3", "1.2.3.4.5", "1.2.3.4 ", "1..3.4", "0001.2.3.4"}) {
    EXPECT_FALSE(ParseDottedAddress(bad)) << bad;
  }
}

TEST(NetTexts, CacheNamesAndFreshness) {
  EXPECT_FALSE(CacheNameError("ABC"));  // too short for an extension test
  EXPECT_FALSE(CacheNameError("123456789012"));
  EXPECT_EQ(CacheNameError("1234567890123"), "FILE NAME TOO LONG!");
  EXPECT_EQ(CacheNameError("abcdefghijkl.exe"), "FILE NAME TOO LONG!");  // before the extension
  for (const char* name : {"A.Vxd", ".386"}) {
    EXPECT_EQ(CacheNameError(name)->rfind("ILLEGAL EXTENSION FOR FILE!\n", 0), 0u) << name;
  }
  for (const char* name : {"../x.txt", "a/b", "a\\b", "C:x", "..", ".", "", "a..b"}) {
    EXPECT_EQ(CacheNameError(name).value_or("").rfind("ILLEGAL CACHE FILE NAME!", 0), 0u) << name;
  }
  EXPECT_TRUE(CacheNameError(PartialDownloadPath("A.TXT").filename().string()));
  using std::chrono::seconds;
  EXPECT_TRUE(IsFreshEnough(seconds(86400), 1));
  EXPECT_FALSE(IsFreshEnough(seconds(86401), 1));
  EXPECT_FALSE(IsFreshEnough(seconds(0), -1));
  EXPECT_TRUE(IsFreshEnough(seconds(INT64_C(100'000'000'000)), INT32_MAX));  // no overflow
}

}  // namespace
}  // namespace quorl
