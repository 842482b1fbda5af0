// A vector field is read with room made first for as many elements as it had at its last read.
// Whatever the sizes that come one after another, each read holds exactly the text's elements,
// keeps no more spare room than growth from empty would, and a read that fails leaves the field
// and the next read's room as they were.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/text_reader.h"

namespace base::json {
namespace {

struct Tagged {
  std::vector<std::string> tags;
  std::vector<int32_t> counts;
  BASE_JSON_FIELDS(Tagged, BASE_JSON_FIELD(tags), BASE_JSON_FIELD(counts))
};

struct TaggedList {
  std::vector<Tagged> items;
  BASE_JSON_FIELDS(TaggedList, BASE_JSON_FIELD(items))
};

std::vector<std::string> Tags(std::size_t count, const std::string& prefix) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < count; ++i) tags.push_back(prefix + std::to_string(i));
  return tags;
}

std::string TagsText(const std::vector<std::string>& tags) {
  std::string text = "[";
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) text += ",";
    text += "\"" + tags[i] + "\"";
  }
  return text + "]";
}

void ExpectRoomOfGrowth(std::size_t size, std::size_t capacity) {
  EXPECT_LE(capacity, 2 * size) << "size " << size;
}

TEST(TextReaderVectorRoom, EachReadHoldsItsOwnElementsWhateverTheSizeBefore) {
  // Growing, shrinking to nothing and back, one element after many: the room a read makes from
  // the last size is never taken for elements.
  const std::size_t sizes[] = {300, 3, 0, 5, 300, 1, 0, 0, 40, 41, 20, 300};
  for (std::size_t round = 0; round < std::size(sizes); ++round) {
    SCOPED_TRACE("read " + std::to_string(round));
    const std::vector<std::string> tags = Tags(sizes[round], "t" + std::to_string(round) + "_");
    Tagged read;
    const JsonStatus status = ReadJsonText("{\"tags\":" + TagsText(tags) + "}", read);
    ASSERT_TRUE(status.Ok()) << status.ToString();
    EXPECT_EQ(read.tags, tags);
    EXPECT_TRUE(read.counts.empty());
    ExpectRoomOfGrowth(read.tags.size(), read.tags.capacity());
  }
}

TEST(TextReaderVectorRoom, SiblingObjectsOfOtherSizesReadApart) {
  // One field of one list, many objects in one text: each object's vector follows the one before
  // it, large after small and small after large.
  TaggedList list;
  const JsonStatus status = ReadJsonText(
      "{\"items\":[{\"tags\":" + TagsText(Tags(50, "a")) +
          ",\"counts\":[1,2,3]},{\"tags\":[\"b\"]}," +
          "{\"tags\":[],\"counts\":[]},{\"counts\":[7]},{\"tags\":" + TagsText(Tags(9, "c")) +
          "}]}",
      list);
  ASSERT_TRUE(status.Ok()) << status.ToString();
  ASSERT_EQ(list.items.size(), 5u);
  EXPECT_EQ(list.items[0].tags, Tags(50, "a"));
  EXPECT_EQ(list.items[0].counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list.items[1].tags, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(list.items[1].counts.empty());
  EXPECT_TRUE(list.items[2].tags.empty());
  EXPECT_TRUE(list.items[3].tags.empty());  // absent: left at its default
  EXPECT_EQ(list.items[3].counts, (std::vector<int32_t>{7}));
  EXPECT_EQ(list.items[4].tags, Tags(9, "c"));
  for (const Tagged& item : list.items) {
    ExpectRoomOfGrowth(item.tags.size(), item.tags.capacity());
    ExpectRoomOfGrowth(item.counts.size(), item.counts.capacity());
  }
}

TEST(TextReaderVectorRoom, AFailedReadLeavesTheFieldAndLenientReadsLeaveElementsOut) {
  Tagged kept;
  ASSERT_TRUE(ReadJsonText("{\"counts\":[1,2,3,4,5,6,7,8]}", kept).Ok());
  // The fourth element is of the wrong type: the strict read fails and keeps what was there.
  Tagged read = kept;
  const JsonStatus failed = ReadJsonTextOver("{\"counts\":[9,9,9,\"x\",9]}", read);
  EXPECT_FALSE(failed.Ok());
  EXPECT_EQ(failed.ToString(), ReadJsonTextOver("{\"counts\":[9,9,9,\"x\",9]}", read).ToString());
  EXPECT_EQ(read.counts, kept.counts);
  // The lenient read leaves that element out and keeps the rest, in order.
  ASSERT_TRUE(ReadJsonText("{\"counts\":[1,\"x\",3,null,5]}", read, ReadMode::Lenient).Ok());
  EXPECT_EQ(read.counts, (std::vector<int32_t>{1, 3, 0, 5}));
  ExpectRoomOfGrowth(read.counts.size(), read.counts.capacity());
  // A value of another kind in place of the array is an error, the field untouched.
  Tagged other = kept;
  EXPECT_FALSE(ReadJsonTextOver("{\"counts\":{\"a\":1}}", other).Ok());
  EXPECT_EQ(other.counts, kept.counts);
}

}  // namespace
}  // namespace base::json
