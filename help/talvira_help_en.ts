<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>HelpTopics</name>
    <message>
        <source>Алгоритмы идентификации</source>
        <translation>Identification algorithms</translation>
    </message>
    <message>
        <source>Объект управления и его дискретизация</source>
        <translation>The plant and its discretisation</translation>
    </message>
    <message>
        <source>Настраиваемая модель</source>
        <translation>The adjustable model</translation>
    </message>
    <message>
        <source>Алгоритмы настройки: общее</source>
        <translation>Adjustment algorithms: overview</translation>
    </message>
    <message>
        <source>Рекуррентный метод наименьших квадратов</source>
        <translation>Recursive least squares</translation>
    </message>
    <message>
        <source>Метод стохастической аппроксимации</source>
        <translation>Stochastic approximation method</translation>
    </message>
    <message>
        <source>Метод Качмажа</source>
        <translation>Kaczmarz method</translation>
    </message>
    <message>
        <source>Метод градиента, квадратичная функция потерь</source>
        <translation>Gradient method, quadratic loss function</translation>
    </message>
    <message>
        <source>Метод градиента, модульная функция потерь</source>
        <translation>Gradient method, absolute loss function</translation>
    </message>
    <message>
        <source>Упрощённый алгоритм, квадратичная функция потерь</source>
        <translation>Simplified algorithm, quadratic loss function</translation>
    </message>
    <message>
        <source>Упрощённый алгоритм, модульная функция потерь</source>
        <translation>Simplified algorithm, absolute loss function</translation>
    </message>
    <message>
        <source>Знаковый алгоритм</source>
        <translation>Sign algorithm</translation>
    </message>
    <message>
        <source>Помеха и входное воздействие</source>
        <translation>Noise and input signal</translation>
    </message>
    <message>
        <source>Как читать результаты</source>
        <translation>How to read the results</translation>
    </message>
    <message>
        <source>Описание интерфейса программы</source>
        <translation>User interface guide</translation>
    </message>
    <message>
        <source>ОБЪЕКТ: порядок</source>
        <translation>PLANT: order</translation>
    </message>
    <message>
        <source>ОБЪЕКТ: параметры</source>
        <translation>PLANT: parameters</translation>
    </message>
    <message>
        <source>ОБЪЕКТ: результат</source>
        <translation>PLANT: result</translation>
    </message>
    <message>
        <source>ВХ.ВОЗД. и УРОВЕНЬ ПОМЕХИ</source>
        <translation>INPUT and NOISE LEVEL</translation>
    </message>
    <message>
        <source>ФОРМА ОПИСАНИЯ: разностное уравнение</source>
        <translation>MODEL FORM: difference equation</translation>
    </message>
    <message>
        <source>ФОРМА ОПИСАНИЯ: импульсная функция</source>
        <translation>MODEL FORM: impulse response</translation>
    </message>
    <message>
        <source>НАЧ.УСЛ.</source>
        <translation>INITIAL VALUES</translation>
    </message>
    <message>
        <source>МЕТОД ОЦЕНКИ</source>
        <translation>ESTIMATION METHOD</translation>
    </message>
    <message>
        <source>РЕШЕНИЕ</source>
        <translation>RUN</translation>
    </message>
    <message>
        <source>Окно результатов</source>
        <translation>The results window</translation>
    </message>
    <message>
        <source>СРАВНИТЬ МЕТОДЫ</source>
        <translation>COMPARE METHODS</translation>
    </message>
    <message>
        <source>ЭКСПЕРИМЕНТ: сохранение и повтор</source>
        <translation>EXPERIMENT: saving and repeating</translation>
    </message>
    <message>
        <source>СПРАВКА и ВЫХОД</source>
        <translation>HELP and EXIT</translation>
    </message>
    <message>
        <source>Сообщения программы</source>
        <translation>Program messages</translation>
    </message>
    <message>
        <source>Работа с клавиатуры</source>
        <translation>Working from the keyboard</translation>
    </message>
    <message>
        <source>Откуда берутся картинки</source>
        <translation>Where the pictures come from</translation>
    </message>
    <message>
        <source>Длинные эксперименты: talvira-batch</source>
        <translation>Long experiments: talvira-batch</translation>
    </message>
    <message>
        <source>Установка и командная строка</source>
        <translation>Installation and command line</translation>
    </message>
    <message>
        <source>Рекуррентный МНК с забыванием</source>
        <translation>Recursive least squares with forgetting</translation>
    </message>
    <message>
        <source>Фильтр Калмана</source>
        <translation>Kalman filter</translation>
    </message>
    <message>
        <source>Объект, который меняется: слежение</source>
        <translation>A plant that changes: tracking</translation>
    </message>
</context>
<context>
    <name>talvira::HelpWindow</name>
    <message>
        <source>Справка: Тальвира</source>
        <translation>Help: Talvira</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Назад (Alt+Стрелка влево)</source>
        <translation>Back (Alt+Left)</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Вперёд (Alt+Стрелка вправо)</source>
        <translation>Forward (Alt+Right)</translation>
    </message>
    <message>
        <source>Страница справки</source>
        <translation>Help page</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Искать</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Слова для поиска</source>
        <translation>Words to search for</translation>
    </message>
    <message>
        <source>Найденные разделы</source>
        <translation>Topics found</translation>
    </message>
    <message>
        <source>&amp;Искать:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
</context>
</TS>
