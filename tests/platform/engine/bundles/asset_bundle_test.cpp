/*
 * Packs small archives in memory, opens them as bundles and checks what can be read from them.
 * Assets are looked up by file name without extension and by requested type. Opening normally
 * checks every entry, while kProven reads only the directory and leaves each entry to its first
 * read. Open bundles are registered by name for the whole process, so tests let go of theirs
 * before a name can be used again. The hash and the picture reader are tested on their own inputs.
 */
#include "platform/engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>

#include "platform/engine/bundles/asset_bundle_writer.h"
#include "platform/engine/bundles/hash128.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/test_engine.h"

namespace engine {
namespace {

// A failed pack marks the test as failed but does not stop it; the caller then goes on with an
// empty string.
std::string Pack(const AssetBundleWriter::Files& files) {
  std::string error;
  auto bytes = AssetBundleWriter::Pack(files, &error);
  EXPECT_TRUE(bytes.has_value()) << error;
  return bytes.value_or("");
}

// Config.json has to stay first: a later test flips byte 45 and expects exactly this entry to be
// damaged. A zip entry's header takes 30 bytes and the name 11, so its data starts no earlier than
// byte 41. The other entries cover the remaining asset types, so a change here also changes the
// counts the tests expect.
const AssetBundleWriter::Files kFiles = {
    {"Config.json", R"({"limit": 3})"},
    {"Notes.txt", "plain text"},
    {"Popup.prefab", R"({"name": "Popup", "children": [{"name": "Title"}]})"},
    {"AssetBundleManifest.manifest", R"({"bundles": [{"name": "ui_1", "dependencies": []}]})"},
};

TEST(AssetBundleTest, AssetsAreFoundByNameAndType) {
  auto opened = AssetBundle::LoadFromMemory("ui_a", Pack(kFiles));
  ASSERT_TRUE(opened) << opened.error;
  const AssetBundle& bundle = *opened.bundle;
  struct Case {
    const char* name;
    bool asText;
    bool asTemplate;
    bool asManifest;
  };
  // The extension decides the type: .json and .txt give text, .prefab a template and .manifest a
  // manifest. Asking for another type gives null, and so does the full file name "Config.json",
  // since the extension is not part of the asset's name.
  const Case cases[] = {
      {"Config", true, false, false},   {"Notes", true, false, false},
      {"Popup", false, true, false},    {"AssetBundleManifest", false, false, true},
      {"Missing", false, false, false}, {"Config.json", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bundle.LoadAsset<TextAsset>(c.name) != nullptr, c.asText) << c.name;
    EXPECT_EQ(bundle.LoadAsset<Template>(c.name) != nullptr, c.asTemplate) << c.name;
    EXPECT_EQ(bundle.LoadAsset<AssetBundleManifest>(c.name) != nullptr, c.asManifest) << c.name;
  }
  // Repeated loads hand out the same object, not a second parsed copy.
  EXPECT_EQ(bundle.LoadAsset<TextAsset>("Config"), bundle.LoadAsset<TextAsset>("Config"));
  EXPECT_EQ(bundle.LoadAsset<Template>("Popup")->Root().Name(), "Popup");
  auto texts = bundle.LoadAllAssets<TextAsset>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Name(), "Config");
  EXPECT_EQ(texts[1]->Name(), "Notes");
  EXPECT_EQ(bundle.LoadAllAssets<AssetBundleManifest>().at(0)->GetAllAssetBundles(),
            std::vector<std::string>{"ui_1"});
}

TEST(AssetBundleTest, DamagedArchivesAreRefusedWithAReason) {
  const std::string good = Pack(kFiles);
  std::string flipped = good;
  flipped[45] = static_cast<char>(flipped[45] ^ 0x5A);  // in the first entry's data
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not an archive", "just some text that is no zip"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the directory end", good.substr(0, good.size() - 10)},
      {"changed data", flipped},
      {"two assets of one name", Pack({{"A.json", "{}"}, {"A.txt", "x"}})},
  };
  ScopedEngineErrorCapture quiet;
  for (const Case& c : cases) {
    auto opened = AssetBundle::LoadFromMemory("bad", c.bytes);
    EXPECT_FALSE(opened) << c.name;
    EXPECT_FALSE(opened.error.empty()) << c.name;
    // A refused archive must not keep its name. If it did, the next case would fail for being
    // already loaded and not for its own damage.
    EXPECT_FALSE(AssetBundle::IsLoaded("bad")) << c.name;
  }
}

// Bytes a hash has proven are opened on their directory alone: each entry inflates on its first
// read, to the same bytes, and a damaged entry then reads as missing with an error naming it,
// while the other entries still read.
TEST(AssetBundleTest, ProvenBytesInflateEachEntryOnItsFirstRead) {
  const std::string good = Pack(kFiles);
  // The same bytes are opened under two names because one name cannot be loaded twice at the same
  // time. The fully checked bundle then serves as the reference for the lazily read one.
  auto whole = AssetBundle::LoadFromMemory("checked_now", good);
  auto proven = AssetBundle::LoadFromMemory("checked_later", good, AssetBundle::OpenCheck::kProven);
  ASSERT_TRUE(whole) << whole.error;
  ASSERT_TRUE(proven) << proven.error;
  EXPECT_EQ(proven.bundle->GetAllAssetNames(), whole.bundle->GetAllAssetNames());
  for (const char* name : {"Config", "Notes"}) {
    auto text = proven.bundle->LoadAsset<TextAsset>(name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->Text(), whole.bundle->LoadAsset<TextAsset>(name)->Text()) << name;
    // The second read returns the object kept from the first.
    EXPECT_EQ(proven.bundle->LoadAsset<TextAsset>(name), text) << name;
  }
  EXPECT_EQ(proven.bundle->LoadAsset<Template>("Popup")->Root().Child(0)->Name(), "Title");
  EXPECT_EQ(proven.bundle->LoadAllAssets<AssetBundleManifest>().size(), 1u);
  // Every entry read: later reads are answered from what was kept.
  EXPECT_EQ(proven.bundle->LoadAsset<TextAsset>("Config")->Text(), R"({"limit": 3})");

  std::string flipped = good;
  flipped[45] = static_cast<char>(flipped[45] ^ 0x5A);  // in the first entry's data
  auto damaged =
      AssetBundle::LoadFromMemory("damaged_later", flipped, AssetBundle::OpenCheck::kProven);
  // The open succeeds because the flipped byte lies in an entry's data, which is not read until
  // the entry is asked for.
  ASSERT_TRUE(damaged) << damaged.error;
  ScopedEngineErrorCapture errors;
  EXPECT_EQ(damaged.bundle->LoadAsset<TextAsset>("Config"), nullptr);
  ASSERT_EQ(errors.Messages().size(), 1u);
  EXPECT_NE(errors.Messages()[0].find("damaged_later"), std::string::npos) << errors.Messages()[0];
  EXPECT_NE(errors.Messages()[0].find("Config"), std::string::npos) << errors.Messages()[0];
  // Asked again, it stays missing without a second error; the intact entries read.
  EXPECT_EQ(damaged.bundle->LoadAsset<TextAsset>("Config"), nullptr);
  EXPECT_EQ(damaged.bundle->LoadAsset<TextAsset>("Notes")->Text(), "plain text");
  // Loading all texts passes over the damaged Config and returns Notes alone, still without a
  // second error.
  EXPECT_EQ(damaged.bundle->LoadAllAssets<TextAsset>().size(), 1u);
  EXPECT_EQ(errors.Messages().size(), 1u);

  // An archive whose directory is damaged is still refused at the open.
  ScopedEngineErrorCapture quiet;
  // Trusting the contents does not extend to the directory: without a readable one there is
  // nothing to look entries up in, so these fail at the open even with kProven.
  for (const std::string& bytes : {std::string("no zip at all"), good.substr(0, good.size() / 2),
                                   good.substr(0, good.size() - 10)}) {
    auto refused =
        AssetBundle::LoadFromMemory("bad_directory", bytes, AssetBundle::OpenCheck::kProven);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(AssetBundle::IsLoaded("bad_directory"));
  }
}

// A bundle unloaded before its entries were read reads nothing afterwards.
TEST(AssetBundleTest, AProvenBundleUnloadedBeforeItsReadsReadsNothing) {
  auto opened =
      AssetBundle::LoadFromMemory("unread", Pack(kFiles), AssetBundle::OpenCheck::kProven);
  ASSERT_TRUE(opened);
  // Passing false spares objects already loaded, but Config was never read, so there is no object
  // to keep and its bytes can no longer be reached.
  opened.bundle->Unload(/*unloadAllLoadedObjects=*/false);
  EXPECT_EQ(opened.bundle->LoadAsset<TextAsset>("Config"), nullptr);
  EXPECT_TRUE(opened.bundle->LoadAllAssets<TextAsset>().empty());
}

TEST(AssetBundleTest, AnAssetThatDoesNotParseGivesNullAndAnEngineError) {
  auto opened =
      AssetBundle::LoadFromMemory("broken_prefab", Pack({{"Popup.prefab", R"({"noname": 1})"}}));
  // Valid JSON of the wrong shape passes the open, even with every entry checked, because a prefab
  // is parsed only when it is loaded.
  ASSERT_TRUE(opened) << opened.error;
  ScopedEngineErrorCapture errors;
  EXPECT_EQ(opened.bundle->LoadAsset<Template>("Popup"), nullptr);
  EXPECT_EQ(errors.Messages().size(), 1u);
}

TEST(AssetBundleTest, ANameIsLoadedOnceUntilUnloadedOrReleased) {
  const std::string bytes = Pack(kFiles);
  auto first = AssetBundle::LoadFromMemory("once", bytes);
  ASSERT_TRUE(first);
  auto config = first.bundle->LoadAsset<TextAsset>("Config");
  // The second open fails while the first bundle is registered, and the first stays usable.
  EXPECT_FALSE(AssetBundle::LoadFromMemory("once", bytes));
  EXPECT_EQ(AssetBundle::LoadedBundleNames(), std::vector<std::string>{"once"});

  // Unload frees the name at once, although the handle is still held. Passing true also marks
  // `config`, which the test still holds, as unloaded.
  first.bundle->Unload(/*unloadAllLoadedObjects=*/true);
  EXPECT_TRUE(config->Unloaded());
  EXPECT_EQ(first.bundle->LoadAsset<TextAsset>("Config"), nullptr);
  auto second = AssetBundle::LoadFromMemory("once", bytes);
  ASSERT_TRUE(second);
  // The old handle going away leaves the new bundle registered.
  first.bundle.reset();
  EXPECT_TRUE(AssetBundle::IsLoaded("once"));
  // Dropping the handle of the registered bundle removes its name, without a call to Unload.
  second.bundle.reset();
  EXPECT_FALSE(AssetBundle::IsLoaded("once"));
}

TEST(AssetBundleTest, UnloadWithoutObjectsKeepsWhatWasLoaded) {
  auto opened = AssetBundle::LoadFromMemory("keep", Pack(kFiles));
  auto config = opened.bundle->LoadAsset<TextAsset>("Config");
  // Every open bundle is closed and its name freed, but with false the loaded text stays valid and
  // readable on its own.
  AssetBundle::UnloadAllAssetBundles(/*unloadAllObjects=*/false);
  EXPECT_TRUE(opened.bundle->IsUnloaded());
  EXPECT_FALSE(config->Unloaded());
  EXPECT_EQ(config->Text(), R"({"limit": 3})");
  EXPECT_TRUE(AssetBundle::LoadedBundleNames().empty());
}

TEST(AssetBundleTest, AsynchronousLoadsCompleteOnALaterFrame) {
  TestEngine engine;
  auto opened = AssetBundle::LoadFromMemory("async", Pack(kFiles));
  ASSERT_TRUE(opened);
  std::vector<std::string> seen;
  auto found = opened.bundle->LoadAssetAsync<TextAsset>("Config");
  // Popup exists but is a template, so asking for it as text completes with null instead of never
  // completing.
  auto missing = opened.bundle->LoadAssetAsync<TextAsset>("Popup");
  found->OnCompleted([&](const AssetBundleRequest<TextAsset>& r) {
    seen.push_back(r.Asset() ? r.Asset()->Name() : "null");
  });
  missing->OnCompleted([&](const AssetBundleRequest<TextAsset>& r) {
    seen.push_back(r.Asset() ? r.Asset()->Name() : "null");
  });
  // Nothing may finish before a frame runs, or a handler added after the request could miss its
  // moment. One step then completes both, in the order they were requested.
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(found->IsDone());
  engine.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"Config", "null"}));
  // A handler added afterwards runs at once.
  found->OnCompleted([&](const AssetBundleRequest<TextAsset>&) { seen.push_back("late"); });
  EXPECT_EQ(seen.back(), "late");
}

TEST(AssetBundleTest, PackingIsRepeatableAndTheHashFollowsTheContent) {
  // The hash is taken over the packed bytes. If packing the same files twice gave different bytes,
  // unchanged content would look like a new version.
  EXPECT_EQ(Pack(kFiles), Pack(kFiles));
  EXPECT_EQ(Hash128::Compute(Pack(kFiles)), Hash128::Compute(Pack(kFiles)));
  EXPECT_NE(Hash128::Compute(Pack(kFiles)), Hash128::Compute(Pack({{"Config.json", "{}"}})));
}

TEST(Hash128Test, TextFormReadsBackAndBadTextIsRefused) {
  // The lengths 0, 1, 15, 16 and 17 sit on both sides of a 16-byte boundary, where handling of a
  // leftover tail is most likely to go wrong.
  for (std::string_view bytes : {"", "a", "0123456789abcde", "0123456789abcdef",
                                 "0123456789abcdef0", "a longer text of several blocks......"}) {
    const Hash128 h = Hash128::Compute(bytes);
    EXPECT_EQ(Hash128::Parse(h.ToString()), h) << bytes;
    EXPECT_EQ(h.ToString().size(), 32u);
  }
  EXPECT_NE(Hash128::Compute("ab"), Hash128::Compute("ba"));
  EXPECT_NE(Hash128::Compute(std::string(15, 'x')), Hash128::Compute(std::string(16, 'x')));
  // Short text is read as a number with leading zeros: "1" sets only the second half, and printing
  // it pads to 32 digits.
  EXPECT_EQ(Hash128::Parse("1"), (Hash128{0, 1}));
  EXPECT_EQ(Hash128::Parse("1")->ToString(), "00000000000000000000000000000001");
  // The last text has 33 digits. Its value would fit, but more than 32 digits are refused.
  for (std::string_view bad : {"", "xyz", "12 3", "000000000000000000000000000000001"}) {
    EXPECT_FALSE(Hash128::Parse(bad).has_value()) << bad;
  }
}

// Pictures are read as sprites named by bundle and file; other files are not pictures.
TEST(AssetBundleTest, PicturesAreReadAsSpritesWithTheirSize) {
  // A minimal PNG: the 8-byte signature, then the start of the header chunk, whose width 0x30 and
  // height 0x20 are the 48 and 32 expected below.
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal contains zero bytes; without it the string would end
  // at the first one and be empty.
  png += std::string("\0\0\0\x0dIHDR\0\0\0\x30\0\0\0\x20", 16);
  png += std::string(20, '\0');
  const AssetBundleWriter::Files files = {
      {"ph_1.svg", R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" )"
                   R"(width="256" height='320px' viewBox="0 0 256 320"><rect/></svg>)"},
      {"Relative.svg", R"(<svg stroke-width="3" width="100%"></svg>)"},
      {"Icon.png", png},
      {"Broken.svg", "not a picture"},
      {"Config.json", R"({"a": 1})"},
  };
  auto opened = AssetBundle::LoadFromMemory("unit_pictures_1", Pack(files));
  ASSERT_TRUE(opened) << opened.error;
  auto svg = opened.bundle->LoadAsset<SpriteAsset>("ph_1");
  ASSERT_NE(svg, nullptr);
  // The folder part comes from the argument and not from the name the bundle was opened under,
  // which ends in "_1".
  EXPECT_EQ(svg->SpriteIn("unit_pictures").name, "unit_pictures/ph_1.svg");
  EXPECT_EQ(svg->Size(), (Vector2{256, 320}));
  auto relative = opened.bundle->LoadAsset<SpriteAsset>("Relative");
  ASSERT_NE(relative, nullptr);
  EXPECT_EQ(relative->Size(), (Vector2{0, 0}));
  auto icon = opened.bundle->LoadAsset<SpriteAsset>("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->FileName(), "Icon.png");
  EXPECT_EQ(icon->Size(), (Vector2{48, 32}));
  EXPECT_EQ(opened.bundle->LoadAsset<SpriteAsset>("Config"), nullptr);
  EXPECT_EQ(opened.bundle->LoadAsset<SpriteAsset>("Missing"), nullptr);
  ScopedEngineErrorCapture errors;
  EXPECT_EQ(opened.bundle->LoadAsset<SpriteAsset>("Broken"), nullptr);
  ASSERT_EQ(errors.Messages().size(), 1u);
  EXPECT_NE(errors.Messages()[0].find("neither a PNG nor an SVG"), std::string::npos);
  // The two readable SVG files and the PNG; Broken.svg and Config.json are left out.
  EXPECT_EQ(opened.bundle->LoadAllAssets<SpriteAsset>().size(), 3u);
}

}  // namespace
}  // namespace engine
