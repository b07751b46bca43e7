/*
 * Checks AES-256-CBC encryption of save records and the JSON settings that supply its keys and IV.
 * The first two tests drive the cipher directly: a known ciphertext, the padded sizes, then
 * refusals. The other two go through the settings, once as shipped and once from a small file
 * rewritten for each case. Refusals are expected as SaveCipher::Error from the settings loader as
 * well as from the cipher.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/cipher/CipherSettings.h"
#include "platform/cipher/SaveCipher.h"
#include "testkit/FileBytes.h"

namespace {

// Parsed during static initialization, so a text that ParseIv refuses would end the program before
// main.
const SaveCipher::Iv kIv = SaveCipher::ParseIv("0b16213c475a6f7b8c9dabbecfd1e2f3");

}  // namespace

TEST(SaveCipher, MatchesAes256CbcWithTheZeroPaddedKey) {
  // Key aae89e..9cea followed by 8 zero bytes, the fixed IV, PKCS#7.
  SaveCipher cipher("quietMeadowsNapUnderPaleSkiesZzq", kIv);
  EXPECT_EQ(Hex(cipher.Encrypt("Doredazi record")), "e3999b46415ddc5f097852fe8eb3fbf1");
  EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("Doredazi record")), "Doredazi record");
  EXPECT_EQ(cipher.Encrypt("").size(), 16u);
  // PKCS#7 adds at least one byte, so a full block of text takes a second one: 16 + 16 = 32.
  EXPECT_EQ(cipher.Encrypt(std::string(16, 'a')).size(), 32u);
}

TEST(SaveCipher, RejectsBadKeysIvsAndCiphertexts) {
  EXPECT_THROW(SaveCipher("short", kIv), SaveCipher::Error);
  // Still 32 characters long, so only the sign outside the Base64 alphabet can fail it.
  EXPECT_THROW(SaveCipher("quietMeadowsNapUnderPaleSkiesZz!", kIv), SaveCipher::Error);
  EXPECT_THROW(SaveCipher("quietMeadowsNapUnderPaleSkiesZzqquietMea==", kIv), SaveCipher::Error);
  EXPECT_THROW(SaveCipher::ParseIv("0b16"), SaveCipher::Error);
  EXPECT_THROW(SaveCipher::ParseIv("zz16213c475a6f7b8c9dabbecfd1e2f3"), SaveCipher::Error);

  SaveCipher right("quietMeadowsNapUnderPaleSkiesZzq", kIv), wrong("amberLanternsGlowOverQuietHarbor", kIv);
  std::string sealed = right.Encrypt("a record that spans more than one block");
  EXPECT_THROW(right.Decrypt(""), SaveCipher::Error);
  // The 39-byte text seals to 48 bytes, and 20 of them end inside the second block.
  EXPECT_THROW(right.Decrypt(sealed.substr(0, 20)), SaveCipher::Error);
  // Keys, IV and text are constants, so this outcome repeats on every run.
  EXPECT_THROW(wrong.Decrypt(sealed), SaveCipher::Error);
}

TEST(CipherSettings, ShippedSettingsHoldTheKeyTextsAndIv) {
  const CipherSettings& s = CipherSettings::Shipped();
  EXPECT_EQ(s.iv, kIv);
  EXPECT_EQ(s.Key("hahaKey"), "quietMeadowsNapUnderPaleSkiesZzq");
  EXPECT_EQ(s.Key("inventoryKey"), "amberLanternsGlowOverQuietHarbor");
  EXPECT_EQ(s.Key("chestKey"), "silverFoxesRoamAcrossGrassyPlain");
  EXPECT_EQ(s.Key("questKey"), "copperPotsHumSoftlyBesideTheFire");
  EXPECT_EQ(s.Key("dealKey"), "marbleStairsClimbSlowlyIntoMists");
  EXPECT_THROW(s.Key("noSuchKey"), SaveCipher::Error);
  EXPECT_THROW(CipherSettings::Load("/nonexistent/settings.json"), SaveCipher::Error);
}

TEST(CipherSettings, MalformedKeyTextsOrIvRefuseTheWholeSettings) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("doredazi-cipher-settings-" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* name;
    const char* section;
    bool loads;
  } cases[] = {
      {"well formed", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"hahaKey":"quietMeadowsNapUnderPaleSkiesZzq"}})",
       true},
      {"empty key", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"hahaKey":""}})", false},
      {"short key", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"hahaKey":"quietMeadows"}})", false},
      {"not Base64", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"a":"quietMeadowsNapUnderPaleSkies!!!"}})",
       false},
      {"key of 32 bytes", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"a":"quietMeadowsNapUnderPaleSkiesZzqquietMea=="}})",
       false},
      {"key not a text", R"({"iv":"0b16213c475a6f7b8c9dabbecfd1e2f3","keys":{"hahaKey":7}})", false},
      {"IV too short", R"({"iv":"0b16","keys":{}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so Load finds the whole text, and
    // opening it again truncates the case before.
    std::ofstream(file) << "{\"saveCipher\":" << c.section << "}";
    if (c.loads)
      EXPECT_NO_THROW(CipherSettings::Load(file.string()));
    else
      EXPECT_THROW(CipherSettings::Load(file.string()), SaveCipher::Error);
  }
  fs::remove(file);
}
