#include "base/Zufall.h"

#include <set>

#include <gtest/gtest.h>

#include "base/Re2Muster.h"

namespace velmor::base {
namespace {

TEST(Zufall, KennungenSindEinmaligUndWohlgeformt) {
  struct Fall {
    std::string (*erzeuge)();
    std::string_view form;
  };
  const Fall faelle[] = {
      {ZufallsId, "[0-9a-f]{32}"},
      {ZufallsUuid, "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"},
  };
  for (const auto& f : faelle) {
    const Re2Muster form(f.form);
    std::set<std::string> gesehen;
    for (int i = 0; i < 2000; ++i) {
      const std::string id = f.erzeuge();
      EXPECT_TRUE(form.Passt(id)) << id;
      EXPECT_TRUE(gesehen.insert(id).second) << id;
    }
  }
}

TEST(Zufall, GrosseMengenWerdenGanzGefuellt) {
  // Über 256 Bytes darf getrandom in Teilen liefern; es muss trotzdem alles gefüllt sein.
  const std::string bytes = ZufallsBytes(1 << 20);
  ASSERT_EQ(bytes.size(), std::size_t{1} << 20);
  // Ein nie beschriebenes Ende bliebe null; bei echtem Zufall hat jeder KiB-Block Bytes ungleich null.
  for (std::size_t block = 0; block < bytes.size(); block += 1024)
    EXPECT_NE(bytes.substr(block, 1024).find_first_not_of('\0'), std::string::npos) << block;
  EXPECT_EQ(ZufallsBytes(0), "");
}

}  // namespace
}  // namespace velmor::base
