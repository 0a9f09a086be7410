<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="vi_VN">
<context>
    <name>Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>The word list, built from the sources below, is distributed under the Creative Commons Attribution-ShareAlike 4.0 licence</source>
        <translation>Danh sách từ, được xây dựng từ các nguồn dưới đây, được phân phối theo giấy phép Creative Commons Ghi công – Chia sẻ tương tự 4.0</translation>
    </message>
    <message>
        <source>WordNet 3.0: words, parts of speech, English meanings and examples</source>
        <translation>WordNet 3.0: từ, từ loại, nghĩa tiếng Anh và ví dụ</translation>
    </message>
    <message>
        <source>JMdict: Japanese meanings</source>
        <translation>JMdict: nghĩa tiếng Nhật</translation>
    </message>
    <message>
        <source>FreeDict English–Japanese (FreeDict + WikDict, from Wiktionary)</source>
        <translation>FreeDict Anh–Nhật (FreeDict + WikDict, từ Wiktionary)</translation>
    </message>
    <message>
        <source>ECDICT: Chinese meanings and the exam word lists</source>
        <translation>ECDICT: nghĩa tiếng Trung và danh sách từ thi cử</translation>
    </message>
    <message>
        <source>wordfreq: how common each word is</source>
        <translation>wordfreq: mức độ phổ biến của từng từ</translation>
    </message>
    <message>
        <source>The CMU Pronouncing Dictionary: US phonetics</source>
        <translation>Từ điển phát âm CMU: phiên âm kiểu Mỹ</translation>
    </message>
    <message>
        <source>espeak-ng: UK phonetics and the speech of words without a recording</source>
        <translation>espeak-ng: phiên âm kiểu Anh và giọng đọc cho những từ chưa có bản ghi âm</translation>
    </message>
    <message>
        <source>LaBSE: checking each meaning against its English sense</source>
        <translation>LaBSE: đối chiếu từng nghĩa với nghĩa tiếng Anh của từ</translation>
    </message>
</context>
<context>
    <name>LanguagePicker</name>
    <message>
        <source>Choose a language</source>
        <translation>Chọn ngôn ngữ</translation>
    </message>
</context>
<context>
    <name>PartOfSpeech</name>
    <message>
        <source>noun</source>
        <translation>danh từ</translation>
    </message>
    <message>
        <source>verb</source>
        <translation>động từ</translation>
    </message>
    <message>
        <source>adjective</source>
        <translation>tính từ</translation>
    </message>
    <message>
        <source>adverb</source>
        <translation>trạng từ</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>The disk could not be written.</source>
        <translation>Không thể ghi vào ổ đĩa.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Ổ đĩa đã đầy.</translation>
    </message>
    <message>
        <source>The word list could not be written.</source>
        <translation>Không thể ghi danh sách từ.</translation>
    </message>
    <message>
        <source>The word list file belongs to another program.</source>
        <translation>Tệp danh sách từ thuộc về một chương trình khác.</translation>
    </message>
    <message>
        <source>The word list file cannot be opened.</source>
        <translation>Không thể mở tệp danh sách từ.</translation>
    </message>
    <message>
        <source>The word list file is a symbolic link.</source>
        <translation>Tệp danh sách từ là một liên kết tượng trưng.</translation>
    </message>
    <message>
        <source>The word list file is damaged.</source>
        <translation>Tệp danh sách từ bị hỏng.</translation>
    </message>
    <message>
        <source>The word list is not available.</source>
        <translation>Danh sách từ hiện không dùng được.</translation>
    </message>
    <message>
        <source>The word list is read-only.</source>
        <translation>Danh sách từ chỉ cho phép đọc.</translation>
    </message>
    <message>
        <source>That is not a file.</source>
        <translation>Đó không phải là một tệp.</translation>
    </message>
    <message>
        <source>The catalogue has not arrived yet; try again in a moment.</source>
        <translation>Kho từ chưa tải xong; hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Không thể đọc tệp.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Tệp không tồn tại.</translation>
    </message>
    <message>
        <source>The file has no usable line.</source>
        <translation>Tệp không có dòng nào dùng được.</translation>
    </message>
    <message>
        <source>The file has no words.</source>
        <translation>Tệp không có từ nào.</translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation>Tệp là văn bản UTF-16; hãy lưu lại dưới dạng UTF-8.</translation>
    </message>
    <message>
        <source>The file is not text.</source>
        <translation>Tệp không phải là văn bản.</translation>
    </message>
    <message>
        <source>Another word is being saved.</source>
        <translation>Một từ khác đang được lưu.</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>không có từ</translation>
    </message>
    <message>
        <source>the word holds a line break</source>
        <translation>từ có chứa dấu xuống dòng</translation>
    </message>
    <message>
        <source>not in the catalogue, and no meaning given</source>
        <translation>không có trong kho từ và không kèm nghĩa</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text (line %1).</source>
        <translation>Tệp không phải văn bản UTF-8 (dòng %1).</translation>
    </message>
    <message>
        <source>A quote opened on line %1 is never closed.</source>
        <translation>Dấu ngoặc kép mở ở dòng %1 không được đóng.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list is not a regular file.</source>
        <translation>Tệp %1 bên cạnh danh sách từ không phải là tệp thông thường.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list cannot be read.</source>
        <translation>Không thể đọc tệp %1 bên cạnh danh sách từ.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list belongs to another database.</source>
        <translation>Tệp %1 bên cạnh danh sách từ thuộc về một cơ sở dữ liệu khác.</translation>
    </message>
    <message>
        <source>the word is longer than %1 bytes</source>
        <translation>từ dài hơn %1 byte</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>một văn bản dài hơn %1 byte</translation>
    </message>
    <message>
        <source>repeats line %1</source>
        <translation>trùng với dòng %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Word lists (*.csv *.tsv *.txt)</source>
        <translation>Danh sách từ (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tất cả tệp (*)</translation>
    </message>
</context>
<context>
    <name>SaveAlerts</name>
    <message>
        <source>Added</source>
        <translation>Đã thêm</translation>
    </message>
    <message>
        <source>We recommend you add more words to Remember list.</source>
        <translation>Bạn nên thêm nhiều từ hơn vào danh sách ghi nhớ.</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Chưa lưu</translation>
    </message>
</context>
<context>
    <name>tessary::AboutView</name>
    <message>
        <source>Version %1</source>
        <translation>Phiên bản %1</translation>
    </message>
    <message>
        <source>High-contrast cards</source>
        <translation>Thẻ độ tương phản cao</translation>
    </message>
    <message>
        <source>The words</source>
        <translation>Từ vựng</translation>
    </message>
    <message>
        <source>Libraries and fonts</source>
        <translation>Thư viện và phông chữ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
</context>
<context>
    <name>tessary::ExportAction</name>
    <message>
        <source>Export words</source>
        <translation>Xuất danh sách từ</translation>
    </message>
    <message>
        <source>Not exported</source>
        <translation>Chưa xuất được</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Đã xuất</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>Không có tệp nào bị thay đổi.</translation>
    </message>
    <message>
        <source>1 word written to %1.</source>
        <translation>Đã ghi 1 từ vào %1.</translation>
    </message>
    <message>
        <source>%1 words written to %2.</source>
        <translation>Đã ghi %1 từ vào %2.</translation>
    </message>
</context>
<context>
    <name>tessary::FindPanel</name>
    <message>
        <source>Find a word or a meaning</source>
        <translation>Tìm từ hoặc nghĩa</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Tìm</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>Found words</source>
        <translation>Từ tìm được</translation>
    </message>
    <message>
        <source>No word found</source>
        <translation>Không tìm thấy từ nào</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 từ</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 từ</translation>
    </message>
</context>
<context>
    <name>tessary::FirstRun</name>
    <message>
        <source>What's new</source>
        <translation>Có gì mới</translation>
    </message>
    <message>
        <source>Fastest learning</source>
        <translation>Học nhanh nhất</translation>
    </message>
    <message>
        <source>This is the fastest way for you to learn any English word.</source>
        <translation>Đây là cách nhanh nhất để bạn học bất kỳ từ tiếng Anh nào.</translation>
    </message>
    <message>
        <source>22.000+ academic words</source>
        <translation>Hơn 22.000 từ học thuật</translation>
    </message>
    <message>
        <source>Our library includes upto 22.000+ words in IELTS, TOEFL and TOEIC test.</source>
        <translation>Thư viện có hơn 22.000 từ của các kỳ thi IELTS, TOEFL và TOEIC.</translation>
    </message>
    <message>
        <source>Multilanguages</source>
        <translation>Đa ngôn ngữ</translation>
    </message>
    <message>
        <source>English, Chinese, Japanese, Korean, Vietnamese and more in the future.</source>
        <translation>Tiếng Anh, tiếng Trung, tiếng Nhật, tiếng Hàn, tiếng Việt và nhiều ngôn ngữ khác trong tương lai.</translation>
    </message>
    <message>
        <source>Let's start</source>
        <translation>Bắt đầu thôi</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>Ngôn ngữ nghĩa</translation>
    </message>
    <message>
        <source>Tap here to change the words' meaning language</source>
        <translation>Chạm vào đây để đổi ngôn ngữ nghĩa của từ</translation>
    </message>
    <message>
        <source>Your favorite words</source>
        <translation>Từ yêu thích của bạn</translation>
    </message>
    <message>
        <source>Tap here to add this word to remember list.</source>
        <translation>Chạm vào đây để thêm từ này vào danh sách ghi nhớ.</translation>
    </message>
    <message>
        <source>Pronunciation</source>
        <translation>Phát âm</translation>
    </message>
    <message>
        <source>Tap the word or the speaker to listen pronunciation again.</source>
        <translation>Chạm vào từ hoặc biểu tượng loa để nghe lại phát âm.</translation>
    </message>
</context>
<context>
    <name>tessary::ImportAction</name>
    <message>
        <source>Import words</source>
        <translation>Nhập danh sách từ</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Không có gì thay đổi.</translation>
    </message>
    <message>
        <source>1 word added</source>
        <translation>Đã thêm 1 từ</translation>
    </message>
    <message>
        <source>%1 words added</source>
        <translation>Đã thêm %1 từ</translation>
    </message>
    <message>
        <source>%1 matched in the catalogue, %2 kept as your own words.</source>
        <translation>%1 từ khớp với kho từ, %2 từ được giữ làm từ riêng của bạn.</translation>
    </message>
    <message>
        <source>%1 already in your list.</source>
        <translation>%1 từ đã có trong danh sách của bạn.</translation>
    </message>
    <message>
        <source>%1 rejected:</source>
        <translation>%1 từ không nhập được:</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>dòng %1</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>và %1 mục khác.</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Chưa nhập được</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Đã nhập</translation>
    </message>
</context>
<context>
    <name>tessary::ListFilterBar</name>
    <message>
        <source>Filter the list (Ctrl+L)</source>
        <translation>Lọc danh sách (Ctrl+L)</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>Lọc danh sách</translation>
    </message>
    <message>
        <source>Spelling or meaning</source>
        <translation>Cách viết hoặc nghĩa</translation>
    </message>
</context>
<context>
    <name>tessary::MenuViewController</name>
    <message>
        <source>Flash card</source>
        <translation>Thẻ ghi nhớ</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>Ghi nhớ</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Giới thiệu</translation>
    </message>
</context>
<context>
    <name>tessary::OwnWordsBar</name>
    <message>
        <source>Find</source>
        <translation>Tìm</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Nhập</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Xuất</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
</context>
<context>
    <name>tessary::PlayViewController</name>
    <message>
        <source>Updating new words...</source>
        <translation>Đang cập nhật từ mới...</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Chào mừng</translation>
    </message>
    <message>
        <source>+ Add to remember list</source>
        <translation>+ Thêm vào danh sách ghi nhớ</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>Nghe từ này</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>Ngôn ngữ nghĩa</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>Nghe lại từ này</translation>
    </message>
    <message>
        <source>Add to remember list</source>
        <translation>Thêm vào danh sách ghi nhớ</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Thẻ</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressChart</name>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>Số lượt ôn mỗi ngày, 30 ngày qua</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hôm nay</translation>
    </message>
    <message>
        <source>30 days ago</source>
        <translation>30 ngày trước</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressViewController</name>
    <message>
        <source>Progress</source>
        <translation>Tiến độ</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
    <message>
        <source>Of your reviews of words already learnt, the share you remembered (not rated Again). The review aims to keep it at your desired retention.</source>
        <translation>Trong các lượt ôn những từ đã thuộc, tỉ lệ bạn còn nhớ (không chọn Lại). Việc ôn tập nhắm giữ tỉ lệ này ở mức ghi nhớ bạn mong muốn.</translation>
    </message>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>Số lượt ôn mỗi ngày, 30 ngày qua</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>Cần ôn hôm nay: %1</translation>
    </message>
    <message>
        <source>Reviewed today: %1</source>
        <translation>Đã ôn hôm nay: %1</translation>
    </message>
    <message>
        <source>Days in a row: %1</source>
        <translation>Số ngày liên tiếp: %1</translation>
    </message>
    <message>
        <source>Retention, last 30 days: %1%</source>
        <translation>Tỉ lệ ghi nhớ, 30 ngày qua: %1%</translation>
    </message>
    <message>
        <source>Retention, last 30 days: none yet</source>
        <translation>Tỉ lệ ghi nhớ, 30 ngày qua: chưa có</translation>
    </message>
</context>
<context>
    <name>tessary::RememberViewController</name>
    <message>
        <source>Remember</source>
        <translation>Ghi nhớ</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Xóa tất cả</translation>
    </message>
    <message>
        <source>Delete remember list 😢</source>
        <translation>Xóa danh sách ghi nhớ 😢</translation>
    </message>
    <message>
        <source>Do you want to delete all?</source>
        <translation>Bạn có muốn xóa tất cả không?</translation>
    </message>
    <message>
        <source>%1 of %2 words</source>
        <translation>%1 trên %2 từ</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 từ</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 từ</translation>
    </message>
    <message>
        <source>Your remember list is empty. Words you save from the cards show here.</source>
        <translation>Danh sách ghi nhớ của bạn đang trống. Những từ bạn lưu từ thẻ sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>No saved word matches “%1”.</source>
        <translation>Không có từ đã lưu nào khớp với “%1”.</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewLauncher</name>
    <message>
        <source>Review the saved words (Ctrl+R)</source>
        <translation>Ôn lại các từ đã lưu (Ctrl+R)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Ôn tập</translation>
    </message>
    <message>
        <source>Review (none due)</source>
        <translation>Ôn tập (chưa có từ đến hạn)</translation>
    </message>
    <message>
        <source>Review (%1 due)</source>
        <translation>Ôn tập (%1 từ đến hạn)</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewReminder</name>
    <message>
        <source>Words to review</source>
        <translation>Có từ cần ôn</translation>
    </message>
    <message>
        <source>1 word is due today.</source>
        <translation>Hôm nay có 1 từ cần ôn.</translation>
    </message>
    <message>
        <source>%1 words are due today.</source>
        <translation>Hôm nay có %1 từ cần ôn.</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewViewController</name>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Tùy chọn</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>Nghe từ này</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>Nghe lại từ này</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>Xem nghĩa</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>Lại</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Khó</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Tốt</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Dễ</translation>
    </message>
    <message>
        <source>Getting your words ready...</source>
        <translation>Đang chuẩn bị các từ của bạn...</translation>
    </message>
    <message>
        <source>%1 due · %2 new</source>
        <translation>%1 đến hạn · %2 mới</translation>
    </message>
    <message>
        <source>No words to review</source>
        <translation>Không có từ nào để ôn</translation>
    </message>
    <message>
        <source>Add words to your remember list from the flash cards, then review them here.</source>
        <translation>Hãy thêm từ vào danh sách ghi nhớ từ các thẻ, rồi ôn lại ở đây.</translation>
    </message>
    <message>
        <source>Nothing to review now</source>
        <translation>Hiện chưa có gì để ôn</translation>
    </message>
    <message>
        <source>1 new word waits for tomorrow.</source>
        <translation>1 từ mới đang chờ đến ngày mai.</translation>
    </message>
    <message>
        <source>%1 new words wait for tomorrow.</source>
        <translation>%1 từ mới đang chờ đến ngày mai.</translation>
    </message>
    <message>
        <source>The next word is due at %1.</source>
        <translation>Từ tiếp theo đến hạn lúc %1.</translation>
    </message>
    <message>
        <source>The next word is due tomorrow.</source>
        <translation>Từ tiếp theo đến hạn vào ngày mai.</translation>
    </message>
    <message>
        <source>The next word is due on %1.</source>
        <translation>Từ tiếp theo đến hạn vào %1.</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Chưa lưu</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Ôn tập</translation>
    </message>
    <message>
        <source>New words a day: %1</source>
        <translation>Số từ mới mỗi ngày: %1</translation>
    </message>
    <message>
        <source>Desired retention: %1%</source>
        <translation>Mức ghi nhớ mong muốn: %1%</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>Số từ mới mỗi ngày</translation>
    </message>
    <message>
        <source>Desired retention</source>
        <translation>Mức ghi nhớ mong muốn</translation>
    </message>
    <message>
        <source>Higher keeps more words in mind, with more reviews a day.</source>
        <translation>Mức cao hơn giúp nhớ được nhiều từ hơn, nhưng mỗi ngày phải ôn nhiều hơn.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Tiến độ</translation>
    </message>
    <message>
        <source>Your progress (P)</source>
        <translation>Tiến độ của bạn (P)</translation>
    </message>
    <message>
        <source>Daily reminder: %1</source>
        <translation>Nhắc hằng ngày: %1</translation>
    </message>
    <message>
        <source>Daily reminder: off</source>
        <translation>Nhắc hằng ngày: tắt</translation>
    </message>
    <message>
        <source>Daily reminder</source>
        <translation>Nhắc hằng ngày</translation>
    </message>
    <message>
        <source>A desktop notification at this time when words are due.</source>
        <translation>Một thông báo trên máy vào giờ này khi có từ cần ôn.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Tắt</translation>
    </message>
</context>
<context>
    <name>tessary::SettingViewController</name>
    <message>
        <source>Hide name</source>
        <translation>Ẩn từ</translation>
    </message>
    <message>
        <source>Hide pronunciation</source>
        <translation>Ẩn phát âm</translation>
    </message>
    <message>
        <source>Hide mean</source>
        <translation>Ẩn nghĩa</translation>
    </message>
    <message>
        <source>Lazy time</source>
        <translation>Thời gian chờ</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Giọng đọc</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Choose an option!</source>
        <translation>Hãy chọn một mục!</translation>
    </message>
</context>
<context>
    <name>tessary::WhatsNewSheet</name>
    <message>
        <source>Version %1</source>
        <translation>Phiên bản %1</translation>
    </message>
</context>
<context>
    <name>tessary::WordTableView</name>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
</context>
</TS>