/*
 * Produces the demo content, all from fixed tables. Categories numbers the category table from 1
 * in its order, and ForEachTender walks the same table in the same order with its own counter, so
 * every tender's CategoryId matches a category. ForEachTender hands each generated tender to a
 * sink instead of collecting them, drawing from a generator with a fixed seed so each run gets the
 * same sequence of draws; only the notice year follows the current date. Samples builds five fixed
 * tenders numbered 1 to 5, and LargeCategoryTender derives one large-category tender purely from
 * its index. Day fields are offsets from the day of rendering, not calendar dates.
 */
#include "DemoData.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

namespace DemoData {
namespace {

struct CategorySeed
{
    // Category name and short description, copied into Category unchanged.
    const char16_t *Name;
    const char16_t *Description;
    // Works offered in the category; an empty list leaves the category without tenders.
    std::initializer_list<const char16_t *> Works;
};

const std::initializer_list<CategorySeed> &categorySeeds()
{
    // The order of this table defines the category IDs, starting at 1. Inserting or moving an
    // entry renumbers every category after it and shifts the random draws of all later tenders.
    // The last five entries, IDs 38 to 42, have no works and get no tenders.
    static const std::initializer_list<CategorySeed> seeds = {
        {u"Yapım İşleri",
         u"Bina, okul, hastane ve hizmet binası yapımı",
         {u"Hizmet Binası Yapım İşi", u"24 Derslikli Okul Binası Yapımı", u"Spor Salonu Yapım İşi",
          u"Sağlık Merkezi Yapımı", u"Lojman Binası Yapım İşi"}},
        {u"Bakım ve Onarım",
         u"Bina bakım, onarım ve güçlendirme işleri",
         {u"Okul Binaları Bakım ve Onarım İşi", u"Çatı Onarımı", u"Deprem Güçlendirme İşi",
          u"Cephe Yenileme İşi"}},
        {u"Yol ve Asfalt",
         u"Yol yapımı, asfalt kaplama ve kaldırım işleri",
         {u"Sıcak Asfalt Kaplama İşi", u"Parke Taşı Döşeme İşi", u"Köy Yolları Stabilize İşi",
          u"Kilitli Beton Parke Yol Yapımı", u"Bordür ve Kaldırım Yapım İşi"}},
        {u"Su ve Kanalizasyon",
         u"İçme suyu, kanalizasyon ve arıtma tesisleri",
         {u"İçme Suyu İsale Hattı Yapımı", u"Kanalizasyon Şebekesi Yapım İşi",
          u"Atık Su Arıtma Tesisi Bakım İşi", u"Su Deposu Yapımı"}},
        {u"Elektrik Tesisatı",
         u"Elektrik tesisatı, aydınlatma ve trafo işleri",
         {u"Cadde Aydınlatma Direkleri Alımı", u"Trafo Merkezi Bakım İşi",
          u"Elektrik Tesisatı Yenileme İşi", u"Jeneratör Alımı"}},
        {u"Bilgisayar Donanımı",
         u"Bilgisayar, yazıcı ve ağ donanımı alımları",
         {u"Masaüstü Bilgisayar Alımı", u"Dizüstü Bilgisayar Alımı",
          u"Çok Fonksiyonlu Yazıcı Alımı", u"Ağ Anahtarı ve Kablosuz Erişim Cihazı Alımı",
          u"Sunucu ve Depolama Ünitesi Alımı"}},
        {u"Yazılım ve Lisans",
         u"Yazılım geliştirme, lisans ve bakım hizmetleri",
         {u"Yazılım Lisansı Alımı", u"Kurumsal Yazılım Bakım ve Destek Hizmeti",
          u"Web Sitesi Yenileme Hizmeti", u"Coğrafi Bilgi Sistemi Yazılımı Alımı"}},
        {u"Tıbbi Cihaz",
         u"Hastane ve sağlık kuruluşları için tıbbi cihazlar",
         {u"Ultrasonografi Cihazı Alımı", u"Hasta Başı Monitörü Alımı",
          u"Diyaliz Cihazı Kiralama İşi", u"Ameliyat Masası Alımı"}},
        {u"İlaç ve Tıbbi Sarf",
         u"İlaç, serum ve tıbbi sarf malzemeleri",
         {u"Tıbbi Sarf Malzeme Alımı", u"Serum ve Serum Setleri Alımı", u"Laboratuvar Kiti Alımı",
          u"Ortopedi Sarf Malzemesi Alımı"}},
        {u"Laboratuvar Malzemeleri",
         u"Laboratuvar cihazları, kimyasallar ve cam malzeme",
         {u"Laboratuvar Cihazı Alımı", u"Kimyasal Madde Alımı", u"Laboratuvar Cam Malzeme Alımı"}},
        {u"Gıda Maddeleri",
         u"Kuru gıda, et, süt ve sebze-meyve alımları",
         {u"Kuru Gıda Alımı", u"Kırmızı Et ve Tavuk Eti Alımı", u"Süt ve Süt Ürünleri Alımı",
          u"Yaş Sebze ve Meyve Alımı", u"Ekmek Alımı"}},
        {u"Yemek Hizmeti",
         u"Malzemeli ve malzemesiz yemek hizmetleri",
         {u"Malzemeli Yemek Hizmeti Alımı", u"Öğrenci Yemeği Hizmeti",
          u"Personel Yemek Hizmeti Alımı"}},
        {u"Temizlik Hizmeti",
         u"Bina temizliği ve temizlik malzemeleri",
         {u"Bina Temizlik Hizmeti Alımı", u"Temizlik Malzemesi Alımı",
          u"Hastane Temizlik Hizmeti"}},
        {u"Güvenlik Hizmeti",
         u"Özel güvenlik ve kamera sistemleri",
         {u"Özel Güvenlik Hizmeti Alımı", u"Kamera Sistemi Kurulumu",
          u"X-Ray Cihazı Bakım Hizmeti"}},
        {u"Taşımacılık",
         u"Öğrenci, personel ve yük taşımacılığı",
         {u"Taşımalı Eğitim Öğrenci Taşıma İşi", u"Personel Servis Hizmeti Alımı",
          u"Yük Taşıma Hizmeti"}},
        {u"Araç Kiralama",
         u"Binek ve iş aracı kiralama hizmetleri",
         {u"Şoförlü Araç Kiralama Hizmeti", u"Binek Araç Kiralama İşi",
          u"Kamyonet Kiralama Hizmeti"}},
        {u"Akaryakıt",
         u"Motorin, benzin ve ısınma yakıtı alımları",
         {u"Motorin Alımı", u"Kurşunsuz Benzin Alımı", u"Kalorifer Yakıtı Alımı"}},
        {u"Doğalgaz ve Isınma",
         u"Doğalgaz dönüşümü ve kazan dairesi işleri",
         {u"Doğalgaz Dönüşüm İşi", u"Kazan Dairesi Yenileme İşi", u"Kömür Alımı"}},
        {u"Kırtasiye",
         u"Kağıt, kırtasiye ve büro malzemeleri",
         {u"Fotokopi Kağıdı Alımı", u"Kırtasiye Malzemesi Alımı", u"Toner ve Kartuş Alımı"}},
        {u"Mobilya",
         u"Büro, okul ve yatakhane mobilyaları",
         {u"Büro Mobilyası Alımı", u"Okul Sırası ve Masa Alımı", u"Yatakhane Mobilyası Alımı"}},
        {u"Tekstil ve Giyim",
         u"Personel kıyafeti, nevresim ve tekstil ürünleri",
         {u"Personel Kıyafeti Alımı", u"Nevresim Takımı Alımı", u"İş Elbisesi ve Ayakkabı Alımı"}},
        {u"İş Makineleri",
         u"İş makinesi alımı, kiralaması ve bakımı",
         {u"Kazıcı Yükleyici İş Makinesi Alımı", u"Greyder Kiralama Hizmeti",
          u"İş Makinesi Yedek Parça Alımı"}},
        {u"Taşıt Alımı",
         u"Binek, hizmet ve özel amaçlı taşıtlar",
         {u"Hizmet Aracı Alımı", u"Çöp Kamyonu Alımı", u"Ambulans Alımı", u"İtfaiye Aracı Alımı"}},
        {u"Peyzaj ve Park",
         u"Park, bahçe ve yeşil alan düzenlemesi",
         {u"Park Düzenleme İşi", u"Çocuk Oyun Grubu Alımı", u"Fidan ve Çiçek Alımı"}},
        {u"Tarım ve Hayvancılık",
         u"Tohum, gübre, yem ve hayvancılık malzemeleri",
         {u"Sertifikalı Tohum Alımı", u"Hayvan Yemi Alımı", u"Damla Sulama Malzemesi Alımı"}},
        {u"Orman Ürünleri",
         u"Tomruk, yakacak odun ve dikili ağaç satışları",
         {u"Tomruk Satışı", u"Yakacak Odun Satışı", u"Dikili Ağaç Satışı"}},
        {u"Enerji Sistemleri",
         u"Güneş enerjisi, yalıtım ve enerji verimliliği",
         {u"Güneş Enerjisi Santrali Kurulumu", u"Çatı Tipi Güneş Paneli Montajı",
          u"Isı Yalıtımı İşi"}},
        {u"Telekomünikasyon",
         u"Haberleşme altyapısı ve telsiz sistemleri",
         {u"Fiber Optik Kablo Döşeme İşi", u"Telsiz Sistemi Alımı", u"Santral Yenileme İşi"}},
        {u"Danışmanlık",
         u"Müşavirlik, kontrollük ve danışmanlık hizmetleri",
         {u"Proje Kontrollük Hizmeti", u"Mühendislik Müşavirlik Hizmeti",
          u"Fizibilite Etüdü Hizmeti"}},
        {u"Harita ve Etüt",
         u"Harita, kadastro, zemin etüdü ve planlama",
         {u"Halihazır Harita Yapımı", u"Zemin Etüdü Hizmeti", u"İmar Planı Revizyonu"}},
        {u"Eğitim Malzemeleri",
         u"Ders araçları ve eğitim teknolojileri",
         {u"Etkileşimli Tahta Alımı", u"Fen Laboratuvarı Malzemesi Alımı",
          u"Kütüphane Kitabı Alımı"}},
        {u"Spor Malzemeleri",
         u"Spor salonu ve saha malzemeleri",
         {u"Spor Malzemesi Alımı", u"Sentetik Çim Saha Yapımı", u"Fitness Aleti Alımı"}},
        {u"Matbaa ve Baskı",
         u"Basılı evrak, afiş ve yayın baskısı",
         {u"Matbu Evrak Basımı", u"Broşür ve Afiş Baskısı", u"Kitap Basım İşi"}},
        {u"Reklam ve Organizasyon",
         u"Tanıtım, fuar ve etkinlik organizasyonu",
         {u"Fuar Organizasyonu Hizmeti", u"Tanıtım Filmi Çekimi", u"Etkinlik Organizasyonu"}},
        {u"Sigorta",
         u"Taşıt, bina ve personel sigortaları",
         {u"Taşıt Kasko Sigortası", u"Bina Yangın Sigortası"}},
        {u"Taşınmaz Kiralama",
         u"Kamu taşınmazlarının kiraya verilmesi",
         {u"Kafeterya Kiralama İhalesi", u"Dükkan Kiralama İhalesi",
          u"Otopark İşletmesi Kiralama"}},
        {u"Taşınmaz Satışı",
         u"Arsa, tarla ve bina satışları",
         {u"Arsa Satışı", u"Tarla Satışı", u"Konut Satışı"}},
        {u"Hurda ve Atık Satışı", u"Hurda malzeme ve geri dönüşüm satışları", {}},
        {u"Denizcilik", u"Tekne, iskele ve liman işleri", {}},
        {u"Havacılık", u"Havalimanı ekipmanı ve hizmetleri", {}},
        {u"Madencilik", u"Maden arama ve işletme ihaleleri", {}},
        {u"Müze ve Kültür", u"Restorasyon ve kültür varlıkları işleri", {}},
    };
    return seeds;
}

// Thirty-four city names. Tender generation picks one at random; LargeCategoryTender cycles
// through them by index.
const QStringList &cities()
{
    static const QStringList list = {
        u"Adana"_qs,    u"Ankara"_qs,    u"Antalya"_qs,  u"Aydın"_qs,     u"Balıkesir"_qs,
        u"Bursa"_qs,    u"Çanakkale"_qs, u"Çorum"_qs,    u"Denizli"_qs,   u"Diyarbakır"_qs,
        u"Edirne"_qs,   u"Elazığ"_qs,    u"Erzurum"_qs,  u"Eskişehir"_qs, u"Gaziantep"_qs,
        u"Hatay"_qs,    u"Isparta"_qs,   u"İstanbul"_qs, u"İzmir"_qs,     u"Kayseri"_qs,
        u"Kocaeli"_qs,  u"Konya"_qs,     u"Malatya"_qs,  u"Manisa"_qs,    u"Mersin"_qs,
        u"Muğla"_qs,    u"Ordu"_qs,      u"Sakarya"_qs,  u"Samsun"_qs,    u"Şanlıurfa"_qs,
        u"Tekirdağ"_qs, u"Trabzon"_qs,   u"Van"_qs,      u"Zonguldak"_qs,
    };
    return list;
}

// Each pattern has one %1 that is filled with the city, giving thirteen kinds of institution.
const QStringList &institutionPatterns()
{
    static const QStringList list = {
        u"%1 Büyükşehir Belediyesi Başkanlığı"_qs,
        u"%1 İl Sağlık Müdürlüğü"_qs,
        u"%1 İl Milli Eğitim Müdürlüğü"_qs,
        u"%1 İl Özel İdaresi"_qs,
        u"%1 Defterdarlığı"_qs,
        u"%1 İl Jandarma Komutanlığı"_qs,
        u"%1 Emniyet Müdürlüğü"_qs,
        u"%1 Devlet Hastanesi Başhekimliği"_qs,
        u"%1 Üniversitesi Rektörlüğü"_qs,
        u"%1 Su ve Kanalizasyon İdaresi Genel Müdürlüğü"_qs,
        u"%1 İl Tarım ve Orman Müdürlüğü"_qs,
        u"%1 Gençlik ve Spor İl Müdürlüğü"_qs,
        u"%1 Valiliği Yatırım İzleme ve Koordinasyon Başkanlığı"_qs,
    };
    return list;
}

// Used only for the street in the notice's address line.
const QStringList &streets()
{
    static const QStringList list = {
        u"Atatürk Bulvarı"_qs, u"Cumhuriyet Caddesi"_qs,         u"İnönü Caddesi"_qs,
        u"Hükümet Konağı"_qs,  u"Gazi Mustafa Kemal Bulvarı"_qs, u"İstasyon Caddesi"_qs,
    };
    return list;
}

// Picks a uniform index in [0, size). Each call consumes one draw, so the number of picks per
// tender is part of the sequence that every later tender depends on.
QString pick(QRandomGenerator &rng, const QStringList &list)
{
    return list.at(int(rng.bounded(quint32(list.size()))));
}

// A notice in the style of public tender announcements. The two dates stay placeholders: they
// are filled in when the notice is sent, from the tender's day offsets.
QString noticeText(QRandomGenerator &rng, const QString &institution, const QString &work,
                   const QString &city, qint64 priceKurus, int year)
{
    // The draw order is fixed: registry, duration, area code, line, then the street and house
    // number below, six draws per notice. Ranges are 100000 to 999999 for the registry, 30 to 360
    // days in steps of 30 for the duration, 200 to 599 for the area code and 200 to 999 for the
    // line.
    const int registry = 100000 + int(rng.bounded(900000));
    const int duration = 30 + 30 * int(rng.bounded(12));
    const int area = 200 + int(rng.bounded(400));
    const int line = 200 + int(rng.bounded(800));
    QString notice;
    // The heading repeats the institution in capitals, upper-cased by Turkish locale rules.
    notice += QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(institution) + u"\n"_qs;
    notice += work + u"\n\n"_qs;
    notice += work + u" işi 4734 sayılı Kamu İhale Kanununun 19 uncu maddesine göre açık ihale "
                     u"usulü ile ihale edilecektir. İhaleye ilişkin ayrıntılı bilgiler aşağıda "
                     u"yer almaktadır:\n\n"_qs;
    // The year passed in, a slash, then the six-digit registry number.
    notice += u"İhale Kayıt Numarası: %1/%2\n\n"_qs.arg(year).arg(registry);
    notice += u"1 - İdarenin\n"_qs;
    // The house number runs from 1 to 120, and the city is upper-cased like the heading.
    notice += u"a) Adresi: %1 No: %2 %3\n"_qs.arg(pick(rng, streets()))
                  .arg(1 + rng.bounded(120))
                  .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(city));
    // The phone and fax share the area code and line, since %1 and %2 each appear twice.
    notice +=
        u"b) Telefon ve faks numarası: 0 (%1) %2 00 00 - 0 (%1) %2 00 01\n"_qs.arg(area).arg(line);
    notice += u"c) İhale dokümanının görülebileceği yer: %1 İhale Bürosu\n\n"_qs.arg(institution);
    notice += u"2 - İhale konusu işin\n"_qs;
    notice += u"a) Niteliği, türü ve miktarı: %1 (ayrıntılar ihale dokümanındadır)\n"_qs.arg(work);
    notice += u"b) Yapılacağı yer: %1 il merkezi ve ilçeleri\n"_qs.arg(city);
    notice +=
        u"c) İşin süresi: İşe başlama tarihinden itibaren %1 takvim günüdür.\n\n"_qs.arg(duration);
    notice += u"3 - İhalenin\n"_qs;
    notice += u"a) Yapılacağı yer: %1 Toplantı Salonu\n"_qs.arg(institution);
    // Left as a literal token, the same one LargeCategoryTender's notice carries, so both kinds
    // render alike.
    notice += u"b) Tarihi ve saati: {IHALE_TARIHI}\n\n"_qs;
    notice += u"4 - İhaleye katılabilme şartları ve istenilen belgeler ile yeterlik "
              u"değerlendirmesinde uygulanacak kriterler ihale dokümanında belirtilmiştir.\n\n"_qs;
    // A zero price switches to the free-of-charge wording; any other fee is printed with
    // TenderStore::PriceText.
    notice += priceKurus > 0
                  ? u"5 - İhale dokümanı idarenin adresinde görülebilir ve %1 karşılığı aynı "
                    u"adresten satın alınabilir.\n\n"_qs.arg(TenderStore::PriceText(priceKurus))
                  : u"5 - İhale dokümanı idarenin adresinde bedelsiz olarak görülebilir ve "
                    u"alınabilir.\n\n"_qs;
    notice += u"6 - Teklifler, ihale tarih ve saatine kadar idarenin adresine elden teslim "
              u"edilebileceği gibi, iadeli taahhütlü posta vasıtasıyla da gönderilebilir.\n\n"_qs;
    notice += u"İlan tarihi: {ILAN_TARIHI}"_qs;
    return notice;
}

qint64 priceFor(QRandomGenerator &rng)
{
    // Tender document fees: mostly round amounts, some free of charge.
    if (rng.bounded(8) == 0)
        return 0;
    // One draw in eight makes the document free. The rest pick from twelve amounts in whole units,
    // with 100 listed twice so it comes up twice as often as any other, and multiply by 100 for
    // kuruş: 750 becomes 75000.
    static const int amounts[] = {50, 75, 100, 100, 150, 200, 250, 300, 500, 750, 1000, 1500};
    return qint64(amounts[rng.bounded(int(std::size(amounts)))]) * 100;
}

} // namespace

QList<TenderStore::Category> Categories()
{
    // IDs run from 1 in table order, matching the counter in ForEachTender. Open-tender counts are
    // not set here.
    QList<TenderStore::Category> list;
    qint64 id = 1;
    for (const CategorySeed &seed : categorySeeds()) {
        TenderStore::Category category;
        category.Id = id++;
        category.Name = QString::fromUtf16(seed.Name);
        category.Description = QString::fromUtf16(seed.Description);
        list.append(category);
    }
    return list;
}

void ForEachTender(const std::function<void(const TenderStore::Tender &)> &sink)
{
    // With a fixed seed, IDs, names, days and prices repeat on every run as long as the tables and
    // the draw order stay the same.
    QRandomGenerator rng(20040309u);
    const int thisYear = QDate::currentDate().year();
    // Tender IDs run on from 10001 across all categories without gaps.
    qint64 id = 10001;
    qint64 categoryId = 1;
    for (const CategorySeed &seed : categorySeeds()) {
        // The counter advances even for categories without works, which keeps IDs aligned with
        // Categories().
        const qint64 category = categoryId++;
        if (seed.Works.size() == 0)
            continue;
        QStringList works;
        for (const char16_t *work : seed.Works)
            works.append(QString::fromUtf16(work));
        // Between 40 and 160 tenders per category, a few thousand in all.
        const int count = 40 + int(rng.bounded(121));
        for (int i = 0; i < count; ++i) {
            TenderStore::Tender tender;
            tender.Id = id++;
            tender.CategoryId = category;
            const QString city = pick(rng, cities());
            tender.Institution = pick(rng, institutionPatterns()).arg(city);
            tender.Work = pick(rng, works);
            // One work name in four gets a suffix with a part count from 2 to 6.
            if (rng.bounded(4) == 0)
                tender.Work += u" (%1 Kısım)"_qs.arg(2 + rng.bounded(5));
            // The first two of each category were added today and one in five of the rest during
            // the last week, so every "recently added" choice finds something; the others over the
            // last ten weeks.
            const int recent = -int(rng.bounded(7));
            // Recent is 0 to -6 and older -7 to -69. Both are drawn for every tender, but the
            // one-in-five draw is skipped for the first two, whose added day is fixed at 0.
            const int older = -7 - int(rng.bounded(63));
            tender.AddedDay = i < 2 ? 0 : (rng.bounded(5) == 0 ? recent : older);
            // The tender day falls 10 to 89 days after the added day, so a tender added long ago
            // can already lie in the past: -69 + 10 = -59.
            tender.TenderDay = tender.AddedDay + 10 + int(rng.bounded(80));
            // Times run from 09:00 to 16:00 in half hours: 540 + 30 × 14 = 960.
            tender.TenderMinute = (9 * 60) + 30 * int(rng.bounded(15));
            tender.PriceKurus = priceFor(rng);
            tender.Notice =
                noticeText(rng, tender.Institution, tender.Work, city, tender.PriceKurus, thisYear);
            // The sink gets a reference to a local that is rebuilt on the next pass, so it must
            // copy whatever it keeps.
            sink(tender);
        }
    }
}

QList<TenderStore::Tender> Samples()
{
    // Day is the tender's day offset, Minute counts minutes after midnight, and PriceKurus is the
    // fee in kuruş, 0 for free.
    struct SampleSeed
    {
        const char16_t *Institution;
        const char16_t *Work;
        const char16_t *City;
        int Day;
        int Minute;
        qint64 PriceKurus;
    };
    static const SampleSeed seeds[] = {
        {u"Ankara Büyükşehir Belediyesi Başkanlığı", u"Kavşak Düzenleme ve Asfalt Kaplama İşi",
         u"Ankara", 12, 10 * 60 + 30, 50000},
        {u"İzmir İl Sağlık Müdürlüğü", u"Tıbbi Sarf Malzeme Alımı (4 Kısım)", u"İzmir", 9, 14 * 60,
         15000},
        {u"Trabzon İl Milli Eğitim Müdürlüğü", u"Taşımalı Eğitim Öğrenci Taşıma İşi", u"Trabzon",
         20, 11 * 60, 0},
        {u"Konya Su ve Kanalizasyon İdaresi Genel Müdürlüğü", u"İçme Suyu İsale Hattı Yapımı",
         u"Konya", 16, 10 * 60, 100000},
        {u"Eskişehir Üniversitesi Rektörlüğü", u"Masaüstü Bilgisayar Alımı", u"Eskişehir", 7,
         15 * 60 + 30, 25000},
    };
    // Has its own fixed seed, so changes to ForEachTender's draws leave the sample notices
    // unchanged.
    QRandomGenerator rng(19230429u);
    QList<TenderStore::Tender> samples;
    int number = 1;
    for (const SampleSeed &seed : seeds) {
        TenderStore::Tender sample;
        // IDs are 1 to 5 in table order, the same range the sample command accepts.
        sample.Id = number++;
        sample.Institution = QString::fromUtf16(seed.Institution);
        sample.Work = QString::fromUtf16(seed.Work);
        sample.TenderDay = seed.Day;
        sample.TenderMinute = seed.Minute;
        // Every sample counts as added three days before the day of rendering.
        sample.AddedDay = -3;
        sample.PriceKurus = seed.PriceKurus;
        sample.Notice =
            noticeText(rng, sample.Institution, sample.Work, QString::fromUtf16(seed.City),
                       seed.PriceKurus, QDate::currentDate().year());
        samples.append(sample);
    }
    return samples;
}

TenderStore::Tender LargeCategoryTender(int index)
{
    static const QStringList works = {u"Kırtasiye Malzemesi Alımı"_qs, u"Temizlik Hizmeti"_qs,
                                      u"Bilgisayar Alımı"_qs, u"Yol Bakım İşi"_qs,
                                      u"Yemek Hizmeti Alımı"_qs};
    TenderStore::Tender tender;
    tender.Id = 0; // assigned by the database
    tender.CategoryId = TenderStore::LargeCategoryId;
    // For index 23: city 23 % 34 gives Manisa, pattern 23 / 7 = 3 gives "%1 İl Özel İdaresi", work
    // 23 % 5 = 3 gives "Yol Bakım İşi No. 24", minute 540 + 7 × 30 = 750 (12:30), added day -2,
    // price 10000 + 3 × 5000 = 25000.
    const QString city = cities().at(index % cities().size());
    // The pattern changes every seven indexes and cycles through all thirteen.
    tender.Institution =
        institutionPatterns().at((index / 7) % institutionPatterns().size()).arg(city);
    tender.Work = works.at(index % works.size()) + u" No. %1"_qs.arg(index + 1);
    // Each run of LargeCategoryTendersPerDay consecutive indexes shares one tender day, starting
    // at offset 0 for index 0.
    tender.TenderDay = index / LargeCategoryTendersPerDay;
    // Sixteen half-hour slots from 09:00 to 16:30.
    tender.TenderMinute = 9 * 60 + (index % 16) * 30;
    tender.AddedDay = -(index % 7);
    tender.PriceKurus = 10000 + (index % 10) * 5000;
    // A short notice that still carries both date tokens, so it renders like the generated ones.
    tender.Notice = tender.Institution + u"\n"_qs + tender.Work +
                    u"\n\nBu kayıt performans ölçümü için üretilmiştir.\nİhale tarihi: "
                    u"{IHALE_TARIHI}\nİlan tarihi: {ILAN_TARIHI}"_qs;
    return tender;
}

} // namespace DemoData
